# The start-up list runs while the library is being loaded, before or after any other file's
# dynamic initialisers, and the unload runs the units' finalisers after such objects may be
# gone. So no file of the library may have a namespace-scope object that needs a constructor
# or destructor at run time, except the one that runs the start-up list itself.
set(allowed "LibraryMain\\.cpp\\.o")
set(offenders)
foreach(archive IN LISTS ARCHIVES)
  execute_process(COMMAND nm -A ${archive} OUTPUT_VARIABLE table RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm failed on ${archive}")
  endif()
  string(REGEX MATCHALL "[^\n]*_GLOBAL__sub_I_[^\n]*" hits "${table}")
  foreach(hit IN LISTS hits)
    if(NOT hit MATCHES "${allowed}")
      list(APPEND offenders "${hit}")
    endif()
  endforeach()
endforeach()
if(offenders)
  string(REPLACE ";" "\n" text "${offenders}")
  message(FATAL_ERROR "files with dynamic initialisation:\n${text}")
endif()
