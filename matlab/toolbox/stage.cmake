# Puts the toolbox's hand-written files (+zelto) into a folder beside a set of
# gateway modules:
#   cmake -DSOURCE=<matlab/toolbox> -DDEST=<folder> -P stage.cmake
# The class help of each class gets its list of methods from the methods' own
# help lines. generate.py then writes +zelto/+internal/machine.m from the model
# of the headers.
cmake_minimum_required(VERSION 3.25)

# The hand-written files; a class's "%   Methods:" line is followed by one line
# per method, from the first help line of each method of the class.
file(GLOB_RECURSE sources RELATIVE ${SOURCE} ${SOURCE}/+zelto/*.m)
foreach(source IN LISTS sources)
  file(READ ${SOURCE}/${source} text)
  if(text MATCHES "\n%   Methods:\n")
    # A ";" would split CMake's list: it is kept as a token until written.
    string(REPLACE ";" "<semicolon>" work "${text}")
    string(REGEX MATCHALL "\n *function [^\n]*\n *% [A-Za-z]+  [^\n]*" helps "${work}")
    set(list "")
    foreach(help IN LISTS helps)
      string(REGEX REPLACE ".*\n *% ([A-Za-z]+)  ([^\n]*)$" "\\1" method "${help}")
      string(REGEX REPLACE ".*\n *% ([A-Za-z]+)  ([^\n]*)$" "\\2" summary "${help}")
      # The constructor and delete are described by the class help itself.
      get_filename_component(class ${source} NAME_WE)
      if(method STREQUAL class OR method STREQUAL "delete")
        continue()
      endif()
      string(LENGTH "${method}" length)
      math(EXPR pad "20 - ${length}")
      if(pad LESS 1)
        set(pad 1)
      endif()
      string(REPEAT " " ${pad} spaces)
      string(REPLACE "<semicolon>" ";" summary "${summary}")
      string(APPEND list "%     ${method}${spaces}${summary}\n")
    endforeach()
    string(REPLACE "\n%   Methods:\n" "\n%   Methods:\n${list}" text "${text}")
  endif()
  file(WRITE ${DEST}/${source} "${text}")
endforeach()
