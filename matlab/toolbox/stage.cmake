# Puts the toolbox (+zelto) into a folder beside a set of gateway modules:
#   cmake -DSOURCE=<matlab/toolbox> -DDEST=<folder> -DZELTO_C=<ZeltoC.h>
#         -DMACHINE=<QelSimMachine.h> -DERRORS=<ZeltoErrors.h> -P stage.cmake
# Copies the hand-written files and writes two of +zelto/+internal from the
# headers: machine.m (status items, parameters, task states) and
# errorIdentifier.m (the error list, as ErrorTags names it). The class help of
# each class gets its list of methods from the methods' own help lines.
cmake_minimum_required(VERSION 3.25)

set(generated_note "% Generated from the public headers when the toolbox is built; do not edit.")

# The members "Name = value" of enumeration <enum> in <text>, with <prefix> taken
# off each name, as MATLAB struct fields "Name", value: a list of "Name=value".
function(read_enum text enum prefix out)
  # A named enumeration, or else the unnamed one whose members carry the prefix.
  if(text MATCHES "enum ${enum}[^{]*{([^}]*)}")
    set(body "${CMAKE_MATCH_1}")
  elseif(text MATCHES "enum {([^}]*${prefix}[A-Za-z0-9_]+ *=[^}]*)}")
    set(body "${CMAKE_MATCH_1}")
  else()
    message(FATAL_ERROR "stage.cmake: no enumeration ${enum}")
  endif()
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" body "${body}")
  string(REGEX MATCHALL "${prefix}[A-Za-z0-9_]+ *= *(0x[0-9A-Fa-f]+|[0-9]+)" members "${body}")
  set(result "")
  foreach(member IN LISTS members)
    string(REGEX REPLACE "^${prefix}([A-Za-z0-9_]+) *= *(0x[0-9A-Fa-f]+|[0-9]+)$" "\\1" name "${member}")
    string(REGEX REPLACE "^${prefix}([A-Za-z0-9_]+) *= *(0x[0-9A-Fa-f]+|[0-9]+)$" "\\2" value "${member}")
    math(EXPR value "${value}")
    list(APPEND result "${name}=${value}")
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

file(READ ${MACHINE} machine_text)
file(READ ${ZELTO_C} zelto_text)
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
  read_enum("${machine_text}" ${enum} ${prefix} members)
  # The greatest data item number is a bound, not an item.
  list(FILTER members EXCLUDE REGEX "^LastDataItem=")
  struct_lines(${name} "${members}" lines)
  string(APPEND machine "${lines}")
endforeach()
foreach(enum TaskState TaskStatus0 DataCollectionFlags)
  read_enum("${zelto_text}" ${enum} ${enum}_ members)
  struct_lines(${enum} "${members}" lines)
  string(APPEND machine "${lines}")
endforeach()
if(NOT zelto_text MATCHES "\n#define ZELTO_PARAMETER_TEXT_SIZE ([0-9]+)\n")
  message(FATAL_ERROR "stage.cmake: no ZELTO_PARAMETER_TEXT_SIZE in ${ZELTO_C}")
endif()
string(APPEND machine "  m.ParameterTextSize = ${CMAKE_MATCH_1};\n")

# The error list: each code's name and its locations' names, in order.
file(READ ${ERRORS} errors_text)
# The list runs from its #define to the first empty line.
string(FIND "${errors_text}" "#define ZELTO_ERROR_LIST(CODE, LOCATION, RESERVED)" start)
if(start LESS 0)
  message(FATAL_ERROR "stage.cmake: no ZELTO_ERROR_LIST in ${ERRORS}")
endif()
string(SUBSTRING "${errors_text}" ${start} -1 list_text)
string(FIND "${list_text}" "\n\n" end)
string(SUBSTRING "${list_text}" 0 ${end} list_text)
string(REGEX REPLACE "^#define[^\n]*" "" list_text "${list_text}")
string(REGEX MATCHALL "(CODE|LOCATION|RESERVED)\\([^)]*\\)" rows "${list_text}")
set(codes "")
set(names "")
set(locations "")
set(current "")
foreach(row IN LISTS rows)
  if(row MATCHES "^CODE\\(([0-9]+), ([A-Za-z0-9_]+)\\)$")
    if(NOT codes STREQUAL "")
      string(APPEND locations "{${current}}, ...\n    ")
    endif()
    string(APPEND codes " ${CMAKE_MATCH_1}")
    string(APPEND names "'${CMAKE_MATCH_2}', ")
    set(current "")
  elseif(row MATCHES "^(LOCATION|RESERVED)\\(([0-9]+), ([0-9]+), [A-Za-z0-9_]+, ([A-Za-z0-9_]+)\\)$")
    string(APPEND current "'${CMAKE_MATCH_4}' ")
  else()
    message(FATAL_ERROR "stage.cmake: cannot read the error row ${row}")
  endif()
endforeach()
string(APPEND locations "{${current}}")
# The codes by name join machine.m too.
set(code_lines "")
foreach(row IN LISTS rows)
  if(row MATCHES "^CODE\\(([0-9]+), ([A-Za-z0-9_]+)\\)$")
    string(APPEND code_lines "  m.ErrorCode.${CMAKE_MATCH_2} = ${CMAKE_MATCH_1};\n")
  endif()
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
