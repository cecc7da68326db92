# Install rules: the standard folders, in three components that packages are
# made from.
#   runtime     the host library and ErrorTags (shared libraries only)
#   development the public headers, the link names, the CMake package and the
#               pkg-config files
#   simulator   the simulated controller's libraries with their headers (a
#               machine with the real controller software uses its own)
# and beside them tools (the console), octave and matlab (matlab/CMakeLists.txt)
# and python (the Python package, python/CMakeLists.txt).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ZELTO_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Zelto)

# Linux conventions: the file carries the whole version, the SONAME the major
# one, and the link name stays libZeltoC64.so (what callers and gateways link by).
foreach(lib zelto errortags)
  if(NOT WIN32)
    set_target_properties(${lib} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  endif()
endforeach()
# An installed library finds the libraries installed beside it.
foreach(lib zelto errortags qel_sys qel_cmplr qel_util)
  set_target_properties(${lib} PROPERTIES INSTALL_RPATH "$ORIGIN")
endforeach()

set_target_properties(zelto PROPERTIES EXPORT_NAME Zelto)
set_target_properties(errortags PROPERTIES EXPORT_NAME ErrorTags)
set_target_properties(qel_sys PROPERTIES EXPORT_NAME SimSys)
set_target_properties(qel_cmplr PROPERTIES EXPORT_NAME SimCompiler)
set_target_properties(qel_util PROPERTIES EXPORT_NAME SimUtilities)
# Installed targets see the installed headers, not the source tree.
foreach(lib zelto errortags qel_sys qel_cmplr qel_util)
  target_include_directories(${lib} INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
endforeach()

install(TARGETS zelto errortags EXPORT ZeltoTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(FILES include/ZeltoC.h include/ZeltoErrors.h include/ErrorTags.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
# The C++ layer beside the C headers: <zelto.hpp> and its zelto/ folder, the
# generated headers with the hand-written ones.
install(TARGETS zelto_cpp EXPORT ZeltoTargets)
install(FILES cpp/include/zelto.hpp DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
install(DIRECTORY cpp/include/zelto ${ZELTO_CPP_GENERATED_DIR}/zelto
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
zelto_installed(zelto_cpp_headers FILE ${ZELTO_CPP_GENERATED_DIR}/zelto/capi.hpp)
zelto_installed(zelto)
zelto_installed(errortags)

install(TARGETS qel_sys qel_cmplr qel_util EXPORT ZeltoSimulatorTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT simulator
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT simulator
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT simulator)
foreach(lib qel_sys qel_cmplr qel_util)
  zelto_installed(${lib})
endforeach()
install(FILES platform/include/QelPlatform.h simulator/include/QelSim.h
  simulator/include/QelSimMachine.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT simulator)

# The simulated controller as a process of its own, with its libraries.
if(TARGET zelto_simd)
  file(RELATIVE_PATH zelto_bin_to_lib /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
  set_target_properties(zelto_simd PROPERTIES INSTALL_RPATH "$ORIGIN/${zelto_bin_to_lib}")
  install(TARGETS zelto_simd RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT simulator)
  zelto_installed(zelto_simd)
endif()

# The console, a program of its own (and a package of its own on Debian).
if(TARGET zelto_console)
  file(RELATIVE_PATH zelto_bin_to_lib /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
  set_target_properties(zelto_console PROPERTIES INSTALL_RPATH "$ORIGIN/${zelto_bin_to_lib}")
  install(TARGETS zelto_console RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)
  zelto_installed(zelto_console)
endif()

# The CMake package: find_package(Zelto CONFIG [COMPONENTS Simulator]) gives
# Zelto::Zelto, Zelto::ErrorTags, Zelto::Cpp (the C++ layer) and, when the
# simulator is installed,
# Zelto::SimSys, Zelto::SimCompiler and Zelto::SimUtilities.
install(EXPORT ZeltoTargets NAMESPACE Zelto:: DESTINATION ${ZELTO_CMAKE_DIR}
  COMPONENT development)
install(EXPORT ZeltoSimulatorTargets NAMESPACE Zelto:: DESTINATION ${ZELTO_CMAKE_DIR}
  COMPONENT simulator)
configure_package_config_file(cmake/package/ZeltoConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/ZeltoConfig.cmake INSTALL_DESTINATION ${ZELTO_CMAKE_DIR})
# The major version is the compatibility promise, as the SONAME says.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/ZeltoConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/ZeltoConfig.cmake
  ${CMAKE_BINARY_DIR}/package/ZeltoConfigVersion.cmake
  DESTINATION ${ZELTO_CMAKE_DIR} COMPONENT development)

# pkg-config: zelto (the host library), errortags and zelto-sim (the
# simulator's test controls and machine facts). The folder is the
# architecture's own, so the names carry no word size.
# The files name their prefix from where they lie, so an unpacked tarball or a
# copied tree works as well as the installed one.
file(RELATIVE_PATH ZELTO_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" ZELTO_PC_TO_PREFIX "${ZELTO_PC_TO_PREFIX}")
get_target_property(ZELTO_PC_ZELTO zelto OUTPUT_NAME)
get_target_property(ZELTO_PC_ERRORTAGS errortags OUTPUT_NAME)
get_target_property(ZELTO_PC_SIM qel_sys OUTPUT_NAME)
foreach(pc zelto errortags zelto-sim)
  configure_file(cmake/package/${pc}.pc.in ${CMAKE_BINARY_DIR}/package/${pc}.pc @ONLY)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/package/zelto.pc ${CMAKE_BINARY_DIR}/package/errortags.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)
install(FILES ${CMAKE_BINARY_DIR}/package/zelto-sim.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT simulator)
include(cmake/package/cpack.cmake)

# Windows: import libraries for Microsoft's linker beside MinGW's, and a readme.
include(${CMAKE_CURRENT_LIST_DIR}/msvc-import-library.cmake)
zelto_msvc_import_library(zelto COMPONENT development
  HEADERS ${PROJECT_SOURCE_DIR}/include/ZeltoC.h API ZELTO_API)
zelto_msvc_import_library(errortags COMPONENT development
  HEADERS ${PROJECT_SOURCE_DIR}/include/ErrorTags.h API ERRORTAGS_API)
set(zelto_sim_headers ${PROJECT_SOURCE_DIR}/platform/include/QelPlatform.h
  ${PROJECT_SOURCE_DIR}/simulator/include/QelSim.h)
zelto_msvc_import_library(qel_sys COMPONENT simulator HEADERS ${zelto_sim_headers} API QEL_API)
zelto_msvc_import_library(qel_cmplr COMPONENT simulator HEADERS ${zelto_sim_headers}
  API QEL_CMPLR_API)
zelto_msvc_import_library(qel_util COMPONENT simulator HEADERS ${zelto_sim_headers}
  API QEL_UTIL_API)
if(WIN32)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/package/README-windows.txt DESTINATION . RENAME README.txt
    COMPONENT runtime)
endif()

# The reference goes with the development files when it has been made.
install(DIRECTORY ${ZELTO_REFERENCE_DIR}/html DESTINATION ${CMAKE_INSTALL_DOCDIR}
  COMPONENT development OPTIONAL)

# What users build beside the installed files: the reference, made when Doxygen
# is there, and the Octave package (pkg install takes it from packages/).
foreach(extra reference octave_package)
  if(TARGET ${extra})
    zelto_installed_extra(${extra})
  endif()
endforeach()
zelto_installed_finish()
