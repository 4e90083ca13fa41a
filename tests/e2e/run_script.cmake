# Runs one automation script on a fresh profile. The first line of a script may carry options:
# "# args: --seed 3 --clock 2026-01-01-10:00:00". The second may turn tuning switches through
# the override file, "# tuning: {"isOpen_Shop": 0}": the run then uses a copy of the resources
# (links to the shipped files) with that file added.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} head LIMIT_COUNT 2)
set(extra)
set(resources ${RESOURCES})
foreach(line ${head})
    if(line MATCHES "^# args: (.*)$")
        separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^# tuning: (.*)$")
        set(resources ${WORK}/resources)
        file(MAKE_DIRECTORY ${resources}/Config)
        file(GLOB entries RELATIVE ${RESOURCES} ${RESOURCES}/*)
        foreach(entry ${entries})
            if(NOT entry STREQUAL "Config")
                file(CREATE_LINK ${RESOURCES}/${entry} ${resources}/${entry} SYMBOLIC)
            endif()
        endforeach()
        file(GLOB configs RELATIVE ${RESOURCES}/Config ${RESOURCES}/Config/*)
        foreach(config ${configs})
            file(CREATE_LINK ${RESOURCES}/Config/${config} ${resources}/Config/${config} SYMBOLIC)
        endforeach()
        file(WRITE ${resources}/Config/Tuning.json "${CMAKE_MATCH_1}\n")
    endif()
endforeach()
execute_process(COMMAND ${HEAPHUNT} --headless --resources ${resources} --profile ${WORK}/profile.db
                        --script ${SCRIPT} ${extra}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "script ${SCRIPT} failed with ${rc}")
endif()
