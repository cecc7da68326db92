# Makes the Octave package tarball that pkg install accepts:
#   cmake "-DFILES=<modules, help files, libraries>" -DOUT=<tar.gz> -DVERSION=<x.y.z.w>
#         -DSOURCE=<this folder> -DTOOLBOX=<staged +zelto> -DTOOLBOX_TEST=<its tests>
#         -P assemble.cmake
# Libraries are copied under the names the modules load them by (their SONAME
# links are followed), so the package folder needs nothing else.
cmake_minimum_required(VERSION 3.25)
string(REGEX MATCH "^[0-9]+\\.[0-9]+\\.[0-9]+" OCTAVE_VERSION "${VERSION}")
string(TIMESTAMP DATE "%Y-%m-%d" UTC)
get_filename_component(out_dir ${OUT} DIRECTORY)
set(stage ${out_dir}/octave-stage)
set(top zelto-${OCTAVE_VERSION})
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage}/${top}/inst)
configure_file(${SOURCE}/DESCRIPTION.in ${stage}/${top}/DESCRIPTION @ONLY)
configure_file(${SOURCE}/COPYING ${stage}/${top}/COPYING COPYONLY)
configure_file(${SOURCE}/zelto_selftest.m ${stage}/${top}/inst/zelto_selftest.m COPYONLY)
# The toolbox, and its tests, which "pkg test zelto" runs.
file(COPY ${TOOLBOX} DESTINATION ${stage}/${top}/inst)
configure_file(${TOOLBOX_TEST} ${stage}/${top}/inst/zelto_toolbox_test.m COPYONLY)
foreach(file IN LISTS FILES)
  get_filename_component(name ${file} NAME)
  configure_file(${file} ${stage}/${top}/inst/${name} COPYONLY)
endforeach()
file(REMOVE ${OUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf ${OUT} ${top}
  WORKING_DIRECTORY ${stage} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not write ${OUT}")
endif()
message(STATUS "Octave package: ${OUT}")
