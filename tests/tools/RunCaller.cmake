# Runs the command-line caller and checks its exit status and what it printed.
# -DCALLER=path -DARGS=a;b -DSTATUS=n -DOUT_REGEX=... -DERR_REGEX=... -DOUT_FILE=path
# OUT_FILE sends the standard output to that file instead of reading it.
separate_arguments(arguments UNIX_COMMAND "${ARGS}")
if(DEFINED OUT_FILE)
  execute_process(COMMAND ${CALLER} ${arguments}
    RESULT_VARIABLE status OUTPUT_FILE ${OUT_FILE} ERROR_VARIABLE err)
  set(out "")
else()
  execute_process(COMMAND ${CALLER} ${arguments}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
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
