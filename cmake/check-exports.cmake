# Compares the dynamic symbol table of a library with the functions its public
# header declares: every declared function is exported and nothing else is.
#
# Included by the build, it defines zelto_check_exports(<test name> TARGET <library>
# HEADER <file> API <export macro>), which registers that comparison as a test.
# Run as a script, it makes the comparison:
#   cmake -DTOOL=<nm or objdump> -DLIBRARY=<file> -DHEADER=<file> -DAPI=<export macro>
#         -DZELTO_INTERFACE_CMAKE=<build>/generated/interface.cmake
#         [-DBUILD_SYMBOLS=<regex>] -P check-exports.cmake
# The declared functions come from the model of the headers (declared-exports.cmake).
# BUILD_SYMBOLS names symbols that the build adds by itself: under
# UndefinedBehaviorSanitizer, the type information of the function types whose
# calls it checks (_ZTIF..., _ZTSF...); with the fuzzers' coverage, the bounds
# of its counter sections (__start___sancov_..., __stop___sancov_...).
# With nm the ELF dynamic symbol table is read; with objdump a DLL's export
# table, whose names must carry no decoration; with -DKIND=import and llvm-nm
# the import symbols (__imp_<name>, on i386 __imp__<name>) of an import
# library. HEADER and API may be lists.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  function(zelto_check_exports name)
    cmake_parse_arguments(ARG "" "TARGET;API" "HEADER" ${ARGN})
    set(added "")
    if(ZELTO_SANITIZE MATCHES "undefined")
      list(APPEND added "_ZT[IS]F")
    endif()
    if(ZELTO_BUILD_FUZZERS)
      list(APPEND added "__(start|stop)___sancov_")
    endif()
    set(ignore "")
    if(added)
      list(JOIN added "|" added)
      set(ignore "-DBUILD_SYMBOLS=^(${added})")
    endif()
    add_test(NAME ${name}
      COMMAND ${CMAKE_COMMAND} -DTOOL=$<IF:$<BOOL:${WIN32}>,${CMAKE_OBJDUMP},${CMAKE_NM}>
              -DLIBRARY=$<TARGET_FILE:${ARG_TARGET}> "-DHEADER=${ARG_HEADER}" -DAPI=${ARG_API}
              -DZELTO_INTERFACE_CMAKE=${ZELTO_INTERFACE_CMAKE}
              ${ignore} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
  endfunction()
  return()
endif()
cmake_minimum_required(VERSION 3.25)

if(KIND STREQUAL "import")
  execute_process(COMMAND ${TOOL} ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
  string(REGEX REPLACE "__imp__" "__imp_" symbols "${symbols}")
  set(pattern "^[0-9a-fA-F ]* [A-Za-z] __imp_([^ ]+)$")
elseif(TOOL MATCHES "objdump")
  execute_process(COMMAND ${TOOL} -p ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
  string(REGEX REPLACE ".*\\[Ordinal/Name Pointer\\] Table[^\n]*\n" "" symbols "${symbols}")
  set(pattern "^\t\\[ *[0-9]+\\] ([^ ]+)$")
else()
  execute_process(COMMAND ${TOOL} -D --defined-only ${LIBRARY}
                  OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
  set(pattern "^[0-9a-fA-F]* *[A-Za-z] ([^ ]+)$")
endif()
if(failed)
  message(FATAL_ERROR "${TOOL} failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(exported "")
foreach(line ${lines})
  if(line MATCHES "${pattern}")
    set(symbol ${CMAKE_MATCH_1})
    if(NOT BUILD_SYMBOLS OR NOT symbol MATCHES "${BUILD_SYMBOLS}")
      list(APPEND exported ${symbol})
    endif()
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/declared-exports.cmake)
zelto_declared_exports(declared HEADERS ${HEADER} API ${API})

list(REMOVE_DUPLICATES exported)
list(SORT exported)
set(extra ${exported})
list(REMOVE_ITEM extra ${declared})
set(missing ${declared})
list(REMOVE_ITEM missing ${exported})
if(extra OR missing)
  message(FATAL_ERROR "Exported but not declared: ${extra}\nDeclared but not exported: ${missing}")
endif()
list(LENGTH exported count)
message(STATUS "${count} exports, each declared in the header")
