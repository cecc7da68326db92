% ZeltoModbusRegisterDoubleRead_internal  Read a Modbus register as a double.
%
%   value = ZeltoModbusRegisterDoubleRead_internal(handle, task, int1, type, registerNumber)
%
%   Inputs
%     handle          uint64 connection handle from ZeltoConnect_internal
%     task            controller task number: int32 or uint32, or a double holding a whole number
%     int1            int32 or uint32, or a double holding a whole number
%     type            register type: int32 or uint32, or a double holding a whole number
%     registerNumber  register number: int32 or uint32, or a double holding a whole number
%   Output
%     value  double, the register's value
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoModbusRegisterDoubleRead_internal: the compiled module is missing beside this help file.');
