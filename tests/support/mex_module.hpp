// Loads MEX module files and finds their mexFunction, for the test programs
// that call modules through the stand-in MATLAB host.
#pragma once

#include <string>

#include "MexHost.h"

// File suffix of this build's modules: ".mexa64", ".mexglx", ".mexw64" or ".mexw32".
const char* MexModuleSuffix();

// Loads the module file (a name without a folder is looked for beside the
// running program) and returns its mexFunction; NULL when the file cannot be
// loaded or exports no mexFunction, with the reason in *error when error is
// not NULL. Modules stay loaded until the program ends.
MexFunctionPointer LoadMexFunction(const std::string& file, std::string* error = nullptr);
