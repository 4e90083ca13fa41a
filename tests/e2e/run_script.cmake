# Runs one automation script on a fresh profile. The first line of a script may carry options:
# "# args: --seed 3 --clock 2026-01-01-10:00:00".
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} first LIMIT_COUNT 1)
set(extra)
if(first MATCHES "^# args: (.*)$")
    separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
execute_process(COMMAND ${HEAPHUNT} --headless --resources ${RESOURCES} --profile ${WORK}/profile.db
                        --script ${SCRIPT} ${extra}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "script ${SCRIPT} failed with ${rc}")
endif()
