# zelto_shared_library(<target> NAME <file name> [EXPORT_MAP <version script>] [THREADS]
#                      [LIB_PREFIX_ON_WINDOWS])
# The settings every shared library of the project shares: its file name
# (lib<name>.so on Linux, <name>.dll on Windows, or lib<name>.dll with
# LIB_PREFIX_ON_WINDOWS; callers put the word size into the name where the
# product's names carry it), and on Linux a link that leaves no symbol
# undefined, only the version script's symbols exported when one is given, and
# the thread library where the library takes locks.
function(zelto_shared_library target)
  cmake_parse_arguments(ARG "THREADS;LIB_PREFIX_ON_WINDOWS" "NAME;EXPORT_MAP" "" ${ARGN})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${ARG_NAME})
  set_target_properties(${target} PROPERTIES PREFIX "lib")
  if(WIN32)
    if(NOT ARG_LIB_PREFIX_ON_WINDOWS)
      set_target_properties(${target} PROPERTIES PREFIX "")
    endif()
    return()
  endif()
  target_link_options(${target} PRIVATE -Wl,--no-undefined)
  if(ARG_EXPORT_MAP)
    target_link_options(${target} PRIVATE -Wl,--version-script=${ARG_EXPORT_MAP})
    set_target_properties(${target} PROPERTIES LINK_DEPENDS ${ARG_EXPORT_MAP})
  endif()
  if(ARG_THREADS)
    target_link_libraries(${target} PRIVATE pthread)
  endif()
endfunction()
