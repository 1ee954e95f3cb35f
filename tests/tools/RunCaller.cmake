# Runs the command-line caller and checks its exit status and what it printed.
# -DCALLER=path -DARGS=a;b -DSTATUS=n -DOUT_REGEX=... -DERR_REGEX=... -DOUT_FILE=path
# OUT_FILE sends the standard output to that file instead of reading it.
# -DWORK=folder -DCOPY=a|b runs the caller in a new folder that holds copies of those files;
# -DMADE=name then requires the caller to have made that file there. -DEMULATOR runs a caller
# built for another system (Wine), whose console may end lines with CR LF.
separate_arguments(arguments UNIX_COMMAND "${ARGS}")
set(folder "")
if(DEFINED WORK)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  string(REPLACE "|" ";" copies "${COPY}")
  file(COPY ${copies} DESTINATION ${WORK})
  set(folder WORKING_DIRECTORY ${WORK})
endif()
if(DEFINED OUT_FILE)
  execute_process(COMMAND ${EMULATOR} ${CALLER} ${arguments} ${folder}
    RESULT_VARIABLE status OUTPUT_FILE ${OUT_FILE} ERROR_VARIABLE err)
  set(out "")
else()
  execute_process(COMMAND ${EMULATOR} ${CALLER} ${arguments} ${folder}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
endif()
if(EMULATOR)
  string(REPLACE "\r\n" "\n" out "${out}")
  string(REPLACE "\r\n" "\n" err "${err}")
endif()
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\nstdout: ${out}\nstderr: ${err}")
endif()
if(DEFINED OUT_REGEX AND NOT out MATCHES "${OUT_REGEX}")
  message(FATAL_ERROR "stdout does not match '${OUT_REGEX}':\n${out}")
endif()
if(DEFINED ERR_REGEX AND NOT err MATCHES "${ERR_REGEX}")
  message(FATAL_ERROR "stderr does not match '${ERR_REGEX}':\n${err}")
endif()
if(DEFINED MADE AND NOT EXISTS ${WORK}/${MADE})
  message(FATAL_ERROR "no ${MADE} made in ${WORK}\nstderr: ${err}")
endif()
