# Installs the build into a temporary DESTDIR, checks the layout and the desktop entry, and runs
# the installed program headless from a folder outside the source tree, with nothing telling it
# where its content is: it must find it beside itself.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/play)
set(prefix /usr/local)
set(root ${WORK}/root)
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${root} ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed with ${rc}")
endif()

set(installed ${root}${prefix})
foreach(file bin/heaphunt share/heaphunt/Scenes/Main.json share/heaphunt/Config/Settings.json
             share/applications/heaphunt.desktop share/icons/hicolor/16x16/apps/heaphunt.png
             share/icons/hicolor/48x48/apps/heaphunt.png share/icons/hicolor/256x256/apps/heaphunt.png)
    if(NOT EXISTS ${installed}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

find_program(VALIDATE desktop-file-validate REQUIRED)
execute_process(COMMAND ${VALIDATE} ${installed}/share/applications/heaphunt.desktop
                OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT said STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate: ${said}")
endif()

execute_process(COMMAND ${installed}/bin/heaphunt --version OUTPUT_VARIABLE version RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT version STREQUAL "Heap Hunt ${VERSION}\n")
    message(FATAL_ERROR "--version said \"${version}\"")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/start_level.script ${WORK}/play/start_level.script COPYONLY)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=HEAPHUNT_RESOURCES
                        ${installed}/bin/heaphunt --headless --profile ${WORK}/play/profile.db --script start_level.script
                WORKING_DIRECTORY ${WORK}/play RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the installed game failed its script with ${rc}")
endif()
file(STRINGS ${WORK}/play/heaphunt.log log)
list(GET log 0 first)
if(NOT first STREQUAL "[info] Heap Hunt ${VERSION}")
    message(FATAL_ERROR "the log starts with \"${first}\"")
endif()
string(FIND "${log}" "resources from ${installed}/share/heaphunt" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the installed game did not load its own content: ${log}")
endif()
