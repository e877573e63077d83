# Installs BUILD into PREFIX and runs the installed game from "/" with no RAILSHOT_ASSETS.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} OUTPUT_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(ENV{RAILSHOT_ASSETS} "")
execute_process(COMMAND ${PREFIX}/bin/railshot validate WORKING_DIRECTORY / RESULT_VARIABLE result
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output MATCHES "are sound" OR NOT output MATCHES "${PREFIX}/share/railshot/assets")
  message(FATAL_ERROR "the installed game's validate failed (${result}):\n${output}")
endif()
execute_process(COMMAND ${PREFIX}/bin/railshot --headless --scene 2 --max-seconds 3 --settings ${PREFIX}/settings.db
                WORKING_DIRECTORY / RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed game did not play (${result}):\n${output}")
endif()
