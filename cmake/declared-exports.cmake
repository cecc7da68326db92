# The one reader of the headers' export declarations (ZeltoC.h, ErrorTags.h,
# QelPlatform.h, QelSim.h, the stand-in MATLAB host's headers): a declaration
# starts a line with its export macro and ends at its semicolon.

# zelto_declarations(<variable> HEADERS <files...> API <export macros...>):
# every such declaration, from the macro to the end of its parameter list
# (without the semicolon, which would split the list), in the headers' order.
function(zelto_declarations variable)
  cmake_parse_arguments(ARG "" "" "HEADERS;API" ${ARGN})
  set(declarations "")
  foreach(file IN LISTS ARG_HEADERS)
    file(READ ${file} text)
    foreach(api IN LISTS ARG_API)
      string(REGEX MATCHALL "\n${api} [^;]*" found "${text}")
      foreach(declaration IN LISTS found)
        string(STRIP "${declaration}" declaration)
        list(APPEND declarations "${declaration}")
      endforeach()
    endforeach()
  endforeach()
  set(${variable} "${declarations}" PARENT_SCOPE)
endfunction()

# zelto_declared_name(<variable> <declaration>): the function a declaration names.
function(zelto_declared_name variable declaration)
  string(REGEX MATCH "([A-Za-z_][A-Za-z0-9_]*)\\(" ignored "${declaration}")
  set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# zelto_declared_exports(<variable> HEADERS <files...> API <export macros...>):
# the names of the functions declared, sorted, each once. Shared by the export
# checks, the import libraries and the simulated controller's list of the
# functions a test can make fail.
function(zelto_declared_exports variable)
  zelto_declarations(declarations ${ARGN})
  set(names "")
  foreach(declaration IN LISTS declarations)
    zelto_declared_name(name "${declaration}")
    list(APPEND names ${name})
  endforeach()
  list(REMOVE_DUPLICATES names)
  list(SORT names)
  set(${variable} ${names} PARENT_SCOPE)
endfunction()
