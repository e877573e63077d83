# Plays one scripted scenario headless with a fresh settings file and checks its trace:
#   cmake -DRAILSHOT=... -DCHECK=... -DSCRIPT=x.script -DEXPECT=x.expect -DWORK=dir -DSCENE=N -DSEED=S -P run_scenario.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND "${RAILSHOT}" --headless --scene ${SCENE} --seed ${SEED} --script "${SCRIPT}" --trace "${WORK}/trace.jsonl"
          --settings "${WORK}/settings.db"
  RESULT_VARIABLE played
  OUTPUT_FILE "${WORK}/output.txt"
  ERROR_FILE "${WORK}/errors.txt")
if(NOT played EQUAL 0)
  file(READ "${WORK}/errors.txt" errors)
  message(FATAL_ERROR "railshot exited with ${played}:\n${errors}")
endif()
execute_process(COMMAND "${CHECK}" "${EXPECT}" "${WORK}/trace.jsonl" RESULT_VARIABLE checked)
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "the trace in ${WORK}/trace.jsonl does not meet ${EXPECT}")
endif()
