# The exports the headers declare, from the model of the headers
# (cmake/interface/interface.cmake): its CMake form, interface.cmake, lists the
# functions of every header by export macro. Included by the build, the model
# is already loaded; a script run with cmake -P is given its file as
# -DZELTO_INTERFACE_CMAKE=<build>/generated/interface.cmake.
if(NOT DEFINED ZELTO_INTERFACE_EXPORTS_ZeltoC.h_ZELTO_API)
  if(NOT ZELTO_INTERFACE_CMAKE)
    message(FATAL_ERROR "declared-exports.cmake needs -DZELTO_INTERFACE_CMAKE=<interface.cmake>")
  endif()
  include(${ZELTO_INTERFACE_CMAKE})
endif()

# zelto_declared_exports(<variable> HEADERS <files...> API <export macros...>):
# the names of the functions the headers declare with the macros, sorted, each
# once. Shared by the export checks, the import libraries, the do-nothing
# platform and the simulated controller's list of the functions a test can
# make fail.
function(zelto_declared_exports variable)
  cmake_parse_arguments(ARG "" "" "HEADERS;API" ${ARGN})
  set(names "")
  foreach(file IN LISTS ARG_HEADERS)
    get_filename_component(header ${file} NAME)
    set(known OFF)
    foreach(api IN LISTS ARG_API)
      if(DEFINED ZELTO_INTERFACE_EXPORTS_${header}_${api})
        set(known ON)
        list(APPEND names ${ZELTO_INTERFACE_EXPORTS_${header}_${api}})
      endif()
    endforeach()
    if(NOT known)
      message(FATAL_ERROR "the model of the headers has no exports of ${header} with ${ARG_API} "
                          "(cmake/interface/read_headers.py lists the headers it reads)")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  list(SORT names)
  set(${variable} ${names} PARENT_SCOPE)
endfunction()
