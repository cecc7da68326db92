# Makes the HTML reference of the public headers with Doxygen and fails when an
# export has no description:
#   cmake -DSOURCE=<project source> -DOUT=<folder> -DVERSION=<x.y.z.w>
#         -DZELTO_INTERFACE_CMAKE=<build>/generated/interface.cmake
#         [-DSTRIP=<export> -DZELTO_PYTHON=<python>] -P reference.cmake
# The exports to look for come from the model of the headers.
# STRIP removes the comment of one export first (the check's own test).
cmake_minimum_required(VERSION 3.25)
find_program(DOXYGEN doxygen REQUIRED)
# The library's headers, whose every export must be described, and the
# simulated controller's numbers (status items, parameters, the machine), which
# the status and data collection functions refer to and which export nothing.
set(headers ZeltoC.h ZeltoErrors.h ErrorTags.h)
set(INPUT_DIR ${OUT}/input)
set(FILTER ${CMAKE_CURRENT_LIST_DIR}/filter.awk)
set(MAIN_PAGE ${CMAKE_CURRENT_LIST_DIR}/mainpage.dox)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${INPUT_DIR})
set(INPUTS "")
foreach(header IN LISTS headers)
  file(COPY ${SOURCE}/include/${header} DESTINATION ${INPUT_DIR})
  string(APPEND INPUTS " ${INPUT_DIR}/${header}")
endforeach()
file(COPY ${SOURCE}/simulator/include/QelSimMachine.h DESTINATION ${INPUT_DIR})
string(APPEND INPUTS " ${INPUT_DIR}/QelSimMachine.h")
if(STRIP)
  # The model's reader blanks the comment, the one program that reads headers.
  execute_process(COMMAND ${ZELTO_PYTHON} ${SOURCE}/cmake/interface/read_headers.py
    --strip-comment ${STRIP} ${INPUT_DIR}/ZeltoC.h RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "no comment found before ${STRIP}")
  endif()
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/Doxyfile.in ${OUT}/Doxyfile @ONLY)
execute_process(COMMAND ${DOXYGEN} ${OUT}/Doxyfile WORKING_DIRECTORY ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "doxygen failed (${result})")
endif()
file(READ ${OUT}/warnings.log warnings)
if(NOT warnings STREQUAL "")
  message(FATAL_ERROR "doxygen warned:\n${warnings}")
endif()

# Every export of the library's headers, from the model of the headers.
include(${CMAKE_CURRENT_LIST_DIR}/../declared-exports.cmake)
zelto_declared_exports(exports HEADERS ${SOURCE}/include/ZeltoC.h API ZELTO_API)
zelto_declared_exports(errortags_exports HEADERS ${SOURCE}/include/ErrorTags.h API ERRORTAGS_API)
list(APPEND exports ${errortags_exports})
list(LENGTH exports export_count)
if(export_count EQUAL 0)
  message(FATAL_ERROR "no export found")
endif()

# Every function the reference describes, from its member definitions.
set(described "")
file(GLOB pages ${OUT}/xml/*.xml)
foreach(page IN LISTS pages)
  file(READ ${page} xml)
  string(REPLACE ";" "," xml "${xml}")
  string(REPLACE "<memberdef " ";<memberdef " members "${xml}")
  foreach(member IN LISTS members)
    if(NOT member MATCHES "^<memberdef kind=\"function\"")
      continue()
    endif()
    string(REGEX MATCH "<name>([^<]*)</name>" ignored "${member}")
    set(name ${CMAKE_MATCH_1})
    string(REGEX MATCH "<briefdescription>(.*)</briefdescription>" ignored "${member}")
    if(CMAKE_MATCH_1 MATCHES "<para>[^<]*[A-Za-z]")
      list(APPEND described ${name})
    endif()
  endforeach()
endforeach()

set(missing "")
foreach(name IN LISTS exports)
  if(NOT name IN_LIST described)
    list(APPEND missing ${name})
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "exports without a description in the reference:\n  ${missing}")
endif()
message(STATUS "reference: ${OUT}/html/index.html (all ${export_count} exports described)")
