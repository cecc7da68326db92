# Packages made with CPack from the install rules: on Linux a Debian package per
# component and one tarball of everything; on Windows one zip per architecture.
set(CPACK_PACKAGE_NAME zelto)
set(CPACK_PACKAGE_VENDOR "Morvanel")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Host library of the Zelto motion controller")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES OFF)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(zelto_package_arch x86_64)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
else()
  set(zelto_package_arch i386)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE i386)
endif()

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME zelto-${PROJECT_VERSION}-windows-${zelto_package_arch})
else()
  set(CPACK_GENERATOR "DEB;TGZ")
  set(CPACK_PACKAGE_FILE_NAME zelto-${PROJECT_VERSION}-linux-${zelto_package_arch})
  # The tarball holds every component; the Debian packages one each.
  set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zelto host library developers")
  set(CPACK_DEBIAN_PACKAGE_SECTION libs)
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libzelto${PROJECT_VERSION_MAJOR})
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libzelto-dev)
  set(CPACK_DEBIAN_SIMULATOR_PACKAGE_NAME zelto-sim)
  set(CPACK_DEBIAN_OCTAVE_PACKAGE_NAME zelto-octave)
  set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME zelto-console)
  set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_MATLAB_PACKAGE_NAME zelto-matlab)
  set(CPACK_DEBIAN_OCTAVE_PACKAGE_RECOMMENDS octave)
  # The Python package, of the libraries' architecture, which it loads. Imported,
  # it needs the interpreter, cffi's backend (the declarations are parsed at
  # build time: cffi itself is not imported) and numpy; CPack adds the runtime
  # package of this version.
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-zelto)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "python3, python3-cffi-backend, python3-numpy")
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
  set(CPACK_DEBIAN_SIMULATOR_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
  if(ZELTO_BUILD_VIEW)
    # The live view's HTTP server.
    string(APPEND CPACK_DEBIAN_SIMULATOR_PACKAGE_DEPENDS ", libcpp-httplib0.11")
  endif()
  # The manual, the same for every architecture.
  set(CPACK_DEBIAN_DOC_PACKAGE_NAME zelto-doc)
  set(CPACK_DEBIAN_DOC_PACKAGE_SECTION doc)
  set(CPACK_DEBIAN_DOC_PACKAGE_ARCHITECTURE all)
  # The host library loads the controller's libraries: the simulated ones, or
  # those of a machine's real controller software.
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS zelto-sim)
endif()

include(CPack)
cpack_add_component(runtime DISPLAY_NAME "Host library"
  DESCRIPTION "libZeltoC and ErrorTags shared libraries")
cpack_add_component(development DISPLAY_NAME "Development files" DEPENDS runtime
  DESCRIPTION "Headers, link names, CMake package and pkg-config files")
cpack_add_component(tools DISPLAY_NAME "Console" DEPENDS runtime
  DESCRIPTION "zelto-console: command lines typed at the controller or read from a script")
cpack_add_component(octave DISPLAY_NAME "Octave gateways" DEPENDS runtime
  DESCRIPTION "The gateways as Octave modules, with their help files")
cpack_add_component(matlab DISPLAY_NAME "MATLAB gateways" DEPENDS runtime
  DESCRIPTION "The gateways as MATLAB modules, with their help files")
cpack_add_component(python DISPLAY_NAME "Python package" DEPENDS runtime
  DESCRIPTION "The Python package zelto: the library's exports and a Controller class")
if(ZELTO_BUILD_DOCS)
  cpack_add_component(doc DISPLAY_NAME "Manual"
    DESCRIPTION "The manual: getting started, concepts, the simulated controller, the reference")
endif()
cpack_add_component(simulator DISPLAY_NAME "Simulated controller"
  DESCRIPTION "The simulated controller's libraries and headers, for use without hardware")
