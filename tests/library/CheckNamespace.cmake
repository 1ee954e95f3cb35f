# Fails when a static library of the project defines a symbol outside the project namespace:
# only the four C exports may live at global scope. Names are read in their mangled form, whose
# outermost scope comes first; what the compiler and the standard library instantiate (std,
# __gnu_cxx, DWARF references) is no name of ours.
set(outside)
foreach(archive IN LISTS LIBRARIES)
  execute_process(COMMAND nm --defined-only ${archive} OUTPUT_VARIABLE table RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm failed on ${archive}")
  endif()
  string(REGEX MATCHALL "[^\n]+" lines "${table}")
  foreach(line IN LISTS lines)
    # Global symbols only: "address kind name", kind in upper case (or u, unique global).
    if(NOT line MATCHES "^[0-9a-f]+ [A-Zu] (.+)$")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    if(name MATCHES "^(CreateSlopeWProject|GetErrorMessage|GetDescription|DllGetVersion)$"
       OR name MATCHES "^(DW\\.ref\\.|__clang_|__odr_asan|___asan|__asan|__ubsan|__sancov)")
      continue()
    endif()
    # The type information of a function or pointer type that the sanitizers ask for.
    if(name MATCHES "^_ZT[IS][FPRK]")
      continue()
    endif()
    if(name MATCHES "^_Z")
      string(REGEX REPLACE "^_Z((T[VISTW]|TH|GV|GR|Th[n]?[0-9]+_|Tv[n]?[0-9]+_n?[0-9]+_|Tc[^N]*|Z|N|K|O|R|L[0-9]*)*)" "" scope "${name}")
      if(scope MATCHES "^(3vlk|St|Sa|Sb|Ss|Si|So|Sd|9__gnu_cxx|10__cxxabiv1)")
        continue()
      endif()
    endif()
    execute_process(COMMAND c++filt "${name}" OUTPUT_VARIABLE readable OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND outside "${archive}: ${readable}")
  endforeach()
endforeach()
if(outside)
  list(JOIN outside "\n" text)
  message(FATAL_ERROR "defined outside the project namespace:\n${text}")
endif()
