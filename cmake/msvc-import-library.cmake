# Import libraries for Microsoft's linker, made from a DLL's export list with
# LLVM's dlltool (MinGW's own .dll.a import libraries serve gcc and clang).
#
# Included by the build, zelto_msvc_import_library(<target> COMPONENT <c>
# HEADERS <files...> API <export macros...>) writes <lib>/<DLL name>.lib beside
# MinGW's import library, installs it in the component and registers a test
# that it lists exactly the header's exports. Run as a script, it writes the
# module-definition file the tool reads:
#   cmake -DDLL=<name.dll> -DDEF=<file> "-DHEADERS=<h;h>" "-DAPI=<macro;macro>"
#         -DZELTO_INTERFACE_CMAKE=<build>/generated/interface.cmake -P <this file>
if(NOT CMAKE_SCRIPT_MODE_FILE)
  find_program(ZELTO_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14)
  function(zelto_msvc_import_library target)
    cmake_parse_arguments(ARG "" "COMPONENT" "HEADERS;API" ${ARGN})
    if(NOT WIN32)
      return()
    endif()
    if(NOT ZELTO_DLLTOOL)
      message(FATAL_ERROR "llvm-dlltool makes the import libraries for Microsoft's linker: "
                          "install the Debian package llvm (cmake/setup-machine.sh does)")
    endif()
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
      set(machine i386:x86-64)
    else()
      set(machine i386)
    endif()
    get_target_property(name ${target} OUTPUT_NAME)
    set(def ${CMAKE_ARCHIVE_OUTPUT_DIRECTORY}/${name}.def)
    set(lib ${CMAKE_ARCHIVE_OUTPUT_DIRECTORY}/${name}.lib)
    add_custom_command(OUTPUT ${lib}
      COMMAND ${CMAKE_COMMAND} -DDLL=${name}.dll -DDEF=${def} "-DHEADERS=${ARG_HEADERS}"
        "-DAPI=${ARG_API}" -DZELTO_INTERFACE_CMAKE=${ZELTO_INTERFACE_CMAKE}
        -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
      COMMAND ${ZELTO_DLLTOOL} -m ${machine} -d ${def} -D ${name}.dll -l ${lib}
      DEPENDS ${target} ${ZELTO_INTERFACE_CMAKE} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
      VERBATIM)
    add_custom_target(${target}_msvc_import_library ALL DEPENDS ${lib})
    install(FILES ${lib} DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${ARG_COMPONENT})
    zelto_installed(${target}_msvc_import_library FILE ${lib})
    if(ZELTO_BUILD_TESTS)
      find_program(ZELTO_LLVM_NM NAMES llvm-nm llvm-nm-14 REQUIRED)
      add_test(NAME ${target}_msvc_import_library_lists_the_exports
        COMMAND ${CMAKE_COMMAND} -DKIND=import -DTOOL=${ZELTO_LLVM_NM} -DLIBRARY=${lib}
          "-DHEADER=${ARG_HEADERS}" "-DAPI=${ARG_API}"
          -DZELTO_INTERFACE_CMAKE=${ZELTO_INTERFACE_CMAKE}
          -P ${PROJECT_SOURCE_DIR}/cmake/check-exports.cmake)
    endif()
  endfunction()
  return()
endif()

# The module-definition file: every function the headers declare with the macros.
include(${CMAKE_CURRENT_LIST_DIR}/declared-exports.cmake)
zelto_declared_exports(names HEADERS ${HEADERS} API ${API})
if(NOT names)
  message(FATAL_ERROR "no export declared with ${API} in ${HEADERS}")
endif()
list(JOIN names "\n  " exports)
file(WRITE ${DEF} "LIBRARY ${DLL}\nEXPORTS\n  ${exports}\n")
