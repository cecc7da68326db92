# The one model of the headers, made when the build is configured:
# read_headers.py reads the public headers (and the simulated controller's and
# the stand-in MATLAB host's) into <build>/generated/interface.json and its
# CMake form interface.cmake, which this file includes. Every generator of the
# build renders from the model; none reads a header itself. A header the reader
# cannot read stops the configure step with its message, which names the line.
set(ZELTO_INTERFACE_MODEL ${ZELTO_GENERATED_DIR}/interface.json)
set(ZELTO_INTERFACE_CMAKE ${ZELTO_GENERATED_DIR}/interface.cmake)
set(ZELTO_INTERFACE_READER ${PROJECT_SOURCE_DIR}/cmake/interface/read_headers.py)
execute_process(
  COMMAND ${ZELTO_PYTHON} ${ZELTO_INTERFACE_READER} --source ${PROJECT_SOURCE_DIR}
    --out ${ZELTO_INTERFACE_MODEL} --cmake-out ${ZELTO_INTERFACE_CMAKE}
  RESULT_VARIABLE zelto_interface_failed ERROR_VARIABLE zelto_interface_error)
if(zelto_interface_failed)
  message(FATAL_ERROR "${zelto_interface_error}")
endif()
execute_process(
  COMMAND ${ZELTO_PYTHON} ${ZELTO_INTERFACE_READER} --source ${PROJECT_SOURCE_DIR}
    --out ${ZELTO_INTERFACE_MODEL} --list-headers
  OUTPUT_VARIABLE zelto_interface_headers OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REPLACE "\n" ";" ZELTO_INTERFACE_HEADERS "${zelto_interface_headers}")
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${ZELTO_INTERFACE_READER} ${ZELTO_INTERFACE_HEADERS})
include(${ZELTO_INTERFACE_CMAKE})
