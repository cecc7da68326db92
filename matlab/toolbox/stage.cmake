# Puts the toolbox (+zelto) into a folder beside a set of gateway modules:
#   cmake -DSOURCE=<matlab/toolbox> -DDEST=<folder>
#         -DZELTO_INTERFACE_CMAKE=<build>/generated/interface.cmake -P stage.cmake
# Copies the hand-written files and writes two of +zelto/+internal from the
# model of the headers (ZeltoC.h, ZeltoErrors.h, QelSimMachine.h): machine.m
# (status items, parameters, task states) and
# errorIdentifier.m (the error list, as ErrorTags names it). The class help of
# each class gets its list of methods from the methods' own help lines.
cmake_minimum_required(VERSION 3.25)

set(generated_note "% Generated from the public headers when the toolbox is built; do not edit.")

include(${ZELTO_INTERFACE_CMAKE})

# The members of enumeration <enum> of the model with <prefix> taken off each
# name, as MATLAB struct fields "Name", value: a list of "Name=value".
function(read_enum enum prefix out)
  if(NOT DEFINED ZELTO_INTERFACE_ENUM_${enum})
    message(FATAL_ERROR "stage.cmake: no enumeration ${enum}")
  endif()
  set(result "")
  foreach(member IN LISTS ZELTO_INTERFACE_ENUM_${enum})
    if(member MATCHES "^${prefix}([A-Za-z0-9_]+)=(-?[0-9]+)$")
      list(APPEND result "${CMAKE_MATCH_1}=${CMAKE_MATCH_2}")
    endif()
  endforeach()
  if(NOT result)
    message(FATAL_ERROR "stage.cmake: enumeration ${enum} has no members")
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(struct_lines name members out)
  set(lines "")
  foreach(member IN LISTS members)
    string(REPLACE "=" ";" pair "${member}")
    list(GET pair 0 field)
    list(GET pair 1 value)
    string(APPEND lines "  m.${name}.${field} = ${value};\n")
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

set(machine "function m = machine(group, name)\n")
string(APPEND machine "% machine  The numbers the controller is named by: m.StatusItem, m.ParameterType,\n")
string(APPEND machine "% m.AxisParameter, m.TaskParameter, m.ControllerParameter, m.TaskState,\n% m.TaskStatus0, m.DataCollectionFlags and m.ErrorCode; and m.ParameterTextSize,\n% the bytes that hold any text parameter.\n")
string(APPEND machine "% machine(group) is one of them, machine(group, name) one number.\n")
string(APPEND machine "  persistent cached\n  if isempty(cached)\n    cached = numbers();\n  end\n")
string(APPEND machine "  m = cached;\n  if nargin >= 1\n    m = m.(group);\n  end\n")
string(APPEND machine "  if nargin >= 2\n    m = m.(name);\n  end\nend\n\nfunction m = numbers()\n")
foreach(row
    "QelSimStatusItem;QelSimItem_;StatusItem"
    "QelSimParameterType;QelSimParameterType_;ParameterType"
    "QelSimAxisParameter;QelSimAxisParameter_;AxisParameter"
    "QelSimTaskParameter;QelSimTaskParameter_;TaskParameter"
    "QelSimControllerParameter;QelSimControllerParameter_;ControllerParameter")
  list(GET row 0 enum)
  list(GET row 1 prefix)
  list(GET row 2 name)
  read_enum(${enum} ${prefix} members)
  # The greatest data item number is a bound, not an item.
  list(FILTER members EXCLUDE REGEX "^LastDataItem=")
  struct_lines(${name} "${members}" lines)
  string(APPEND machine "${lines}")
endforeach()
foreach(enum TaskState TaskStatus0 DataCollectionFlags)
  read_enum(${enum} ${enum}_ members)
  struct_lines(${enum} "${members}" lines)
  string(APPEND machine "${lines}")
endforeach()
if(NOT DEFINED ZELTO_INTERFACE_DEFINE_ZELTO_PARAMETER_TEXT_SIZE)
  message(FATAL_ERROR "stage.cmake: the model has no ZELTO_PARAMETER_TEXT_SIZE")
endif()
string(APPEND machine "  m.ParameterTextSize = ${ZELTO_INTERFACE_DEFINE_ZELTO_PARAMETER_TEXT_SIZE};\n")

# The error list: each code's name and its locations' names, in order.
set(codes "")
set(names "")
set(locations "")
set(code_lines "")
foreach(row IN LISTS ZELTO_INTERFACE_ERROR_CODES)
  string(REGEX REPLACE "=.*" "" code "${row}")
  string(REGEX REPLACE "^[0-9]+=" "" name "${row}")
  string(APPEND codes " ${code}")
  string(APPEND names "'${name}', ")
  # The codes by name join machine.m too.
  string(APPEND code_lines "  m.ErrorCode.${name} = ${code};\n")
  set(current "")
  foreach(location IN LISTS ZELTO_INTERFACE_ERROR_LOCATIONS_${code})
    string(APPEND current "'${location}' ")
  endforeach()
  if(NOT locations STREQUAL "")
    string(APPEND locations ", ...\n    ")
  endif()
  string(APPEND locations "{${current}}")
endforeach()
set(identifier "function id = errorIdentifier(code, location)\n")
string(APPEND identifier [=[
% errorIdentifier  The identifier of an error value, as the gateways raise it:
% "Morvanel:Zelto:<Error>:<Location>"; a code without a name reads
% "Error_<code>:Location_<location>", a location without one "Location_<location>".
  persistent codes names locations
  if isempty(codes)
    codes = [@CODES@];
    names = {@NAMES@};
    locations = {@LOCATIONS@};
  end
  k = find(codes == code, 1);
  if isempty(k)
    id = sprintf('Morvanel:Zelto:Error_%d:Location_%d', code, location);
  elseif location < numel(locations{k})
    id = sprintf('Morvanel:Zelto:%s:%s', names{k}, locations{k}{location + 1});
  else
    id = sprintf('Morvanel:Zelto:%s:Location_%d', names{k}, location);
  end
end
]=])
string(APPEND identifier "\n${generated_note}\n")
string(STRIP "${codes}" CODES)
set(NAMES "${names}")
set(LOCATIONS "${locations}")
file(CONFIGURE OUTPUT ${DEST}/+zelto/+internal/errorIdentifier.m CONTENT "${identifier}" @ONLY)
string(APPEND machine "${code_lines}end\n\n${generated_note}\n")
file(CONFIGURE OUTPUT ${DEST}/+zelto/+internal/machine.m CONTENT "${machine}" @ONLY)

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
