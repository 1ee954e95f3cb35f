# Makes the decimal-comma locale de_DE.UTF-8 in DIR with localedef (Debian's locales package),
# so that a test can take a host's locale without touching the machine's own. When it cannot,
# it says so and leaves DIR without the locale: the test that needs it then fails.
# -DLOCALEDEF=path-or-NOTFOUND -DDIR=path
set(target ${DIR}/de_DE.UTF-8)
if(NOT LOCALEDEF)
  message(WARNING "localedef not found (Debian package locales): no test locale in ${DIR}")
  return()
endif()
file(REMOVE_RECURSE ${target})
file(MAKE_DIRECTORY ${DIR})
execute_process(COMMAND ${LOCALEDEF} -i de_DE -f UTF-8 ${target}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
# 1 means warnings only; the locale is written all the same.
if(NOT (rc EQUAL 0 OR rc EQUAL 1) OR NOT EXISTS ${target}/LC_NUMERIC)
  file(REMOVE_RECURSE ${target})
  message(WARNING "localedef could not make de_DE.UTF-8 (${rc}): ${out}${err}")
endif()
