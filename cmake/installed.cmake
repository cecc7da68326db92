# What a build folder installs, built by one target, and checked before it is
# installed.
#
# zelto_installed(<target> [FILE <file>]) makes the target part of `installed`
# (cmake --build <build> --target installed builds what cmake --install installs
# and nothing else: no tests, no benchmarks) and has cmake --install check first
# that the file (default: the target's own file) has been built.
# zelto_installed_extra(<target>...) makes targets part of `installed` without a
# check: what users build beside the installed files (the Octave package, the
# reference, which is installed only when it has been made).
# zelto_installed_finish() defines `installed` and writes the check; call it
# after the last zelto_installed().
#
# cmake --install runs the check before any file is copied: a folder that has
# built only some targets (the main job's build/main, say) stops with the first
# missing file and the command that builds what it needs, instead of stopping
# half-way through the copy.
# The check runs for every component; it is filed under the runtime component,
# so that it makes no component (and no empty package) of its own.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME runtime)
install(CODE "include(\"${CMAKE_BINARY_DIR}/package/check-built.cmake\")" ALL_COMPONENTS)
unset(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME)

function(zelto_installed target)
  cmake_parse_arguments(ARG "" "FILE" "" ${ARGN})
  if(NOT ARG_FILE)
    set(ARG_FILE "$<TARGET_FILE:${target}>")
  endif()
  set_property(GLOBAL APPEND PROPERTY ZELTO_INSTALLED_TARGETS ${target})
  set_property(GLOBAL APPEND PROPERTY ZELTO_INSTALLED_FILES "${ARG_FILE}")
endfunction()

function(zelto_installed_extra)
  set_property(GLOBAL APPEND PROPERTY ZELTO_INSTALLED_TARGETS ${ARGN})
endfunction()

function(zelto_installed_finish)
  get_property(targets GLOBAL PROPERTY ZELTO_INSTALLED_TARGETS)
  get_property(files GLOBAL PROPERTY ZELTO_INSTALLED_FILES)
  list(REMOVE_DUPLICATES targets)
  list(REMOVE_DUPLICATES files)
  add_custom_target(installed)
  add_dependencies(installed ${targets})
  set(build_command "cmake --build ${CMAKE_BINARY_DIR} --target installed")
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/package/check-built.cmake CONTENT
"# Generated: stops cmake --install when this folder has not built a file it installs.
foreach(file IN ITEMS \"$<JOIN:${files},\" \">\")
  if(NOT EXISTS \"\${file}\")
    # Said in plain lines (an error message would be wrapped), then stopped.
    message(\"This build folder has not built \${file},\\nwhich it installs. \"
      \"Build what it installs first, then install again:\\n  ${build_command}\")
    message(FATAL_ERROR \"nothing was installed\")
  endif()
endforeach()
")
endfunction()
