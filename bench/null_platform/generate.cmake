# The do-nothing platform: each of the controller's libraries under its own
# name, made from the model of the headers (QelPlatform.h). Every function the
# library's export macro declares becomes a definition that returns 0, except
# the functions the library's hand-written source defines (those that must
# write an output).
function(zelto_null_library target macro building name handwritten)
  set(skip "")
  if(handwritten)
    file(READ ${handwritten} own)
    string(REGEX MATCHALL "${macro} [A-Za-z0-9_]+ [A-Za-z0-9_]+\\(" defined "${own}")
    foreach(definition IN LISTS defined)
      string(REGEX MATCH "([A-Za-z0-9_]+)\\($" ignored "${definition}")
      list(APPEND skip ${CMAKE_MATCH_1})
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${handwritten})
  endif()
  set(body "")
  foreach(function IN LISTS ZELTO_INTERFACE_EXPORTS_QelPlatform.h_${macro})
    if(NOT function IN_LIST skip)
      # A function that does nothing uses none of its parameters: their names
      # stay, in comments.
      set(declaration "${ZELTO_INTERFACE_DECLARATION_${function}}")
      string(FIND "${declaration}" "(" open)
      string(SUBSTRING "${declaration}" 0 ${open} head)
      string(SUBSTRING "${declaration}" ${open} -1 parameters)
      string(REGEX REPLACE "([A-Za-z_][A-Za-z0-9_]*)([ \n]*[,)])" "/*\\1*/\\2" parameters
        "${parameters}")
      string(APPEND body "${macro} ${head}${parameters} { return 0; }\n")
    endif()
  endforeach()
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated/${target}.cpp)
  file(CONFIGURE OUTPUT ${generated} CONTENT
    "// Generated from the model of QelPlatform.h: functions that do nothing and succeed.\n#include \"QelPlatform.h\"\nextern \"C\" {\n${body}}\n")

  add_library(${target} SHARED ${generated} ${handwritten})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/platform/include
    ${PROJECT_SOURCE_DIR}/simulator/include ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE ${building})
  # Their own folder: the real stand-ins keep their place in bin/.
  zelto_shared_library(${target} NAME ${name}${ZELTO_BITS_SUFFIX})
  set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${ZELTO_NULL_PLATFORM_DIR}
    RUNTIME_OUTPUT_DIRECTORY ${ZELTO_NULL_PLATFORM_DIR}
    ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/lib)
endfunction()
