# The fixture makers as programs: an Access file from a description, an empty Firebird
# database that is not made twice, and their usage errors.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(expect_status status)
  execute_process(COMMAND ${EMULATOR} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL ${status})
    message(FATAL_ERROR "${ARGN}: status ${rc}, expected ${status}\n${out}${err}")
  endif()
endfunction()

expect_status(0 ${MDB_TOOL} ${DESCRIPTION} ${WORK}/soil.mdb)
file(READ ${WORK}/soil.mdb head OFFSET 4 LIMIT 15 HEX)
# "Standard Jet DB"
if(NOT head STREQUAL "5374616e64617264204a6574204442")
  message(FATAL_ERROR "soil.mdb does not begin as a Jet database: ${head}")
endif()
file(WRITE ${WORK}/bad.txt "[T]\nA Lung\n")
expect_status(1 ${MDB_TOOL} ${WORK}/bad.txt ${WORK}/bad.mdb)
expect_status(1 ${MDB_TOOL} ${WORK}/missing.txt ${WORK}/bad.mdb)
expect_status(2 ${MDB_TOOL})

# Without a Firebird client (the Windows build's tests) only the usage errors are tried.
if(NO_FIREBIRD_CLIENT)
  expect_status(2 ${FIREBIRD_TOOL})
  expect_status(2 ${FIREBIRD_TOOL} --frobnicate)
  return()
endif()
expect_status(0 ${FIREBIRD_TOOL} --lock-folder ${WORK}/lock ${WORK}/empty.fdb)
if(NOT EXISTS ${WORK}/empty.fdb OR NOT IS_DIRECTORY ${WORK}/lock)
  message(FATAL_ERROR "no database or no lock folder made")
endif()
expect_status(1 ${FIREBIRD_TOOL} ${WORK}/empty.fdb)
expect_status(2 ${FIREBIRD_TOOL})
expect_status(2 ${FIREBIRD_TOOL} --frobnicate)
