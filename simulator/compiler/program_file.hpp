// The simulated controller's program files: what the compiler makes of one
// (its executable lines, its program variables, its build messages). Both the compiler and the
// system library use this code, so a program compiles the same whichever of them compiles it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "QelPlatform.h"
#include "platform/variable_pointer.hpp"
#include "simulator/language/variable_names.hpp"

namespace qelsim {

// Hash of a program variable's name, kept in the pointer so the system library
// can find a variable the host did not resolve.
uint64_t NameHash(std::string_view name);

// Limits of the controller's variable memory.
inline constexpr uint32_t kGlobalVariables = 256;  // numbers and strings each
inline constexpr uint32_t kTaskVariables = 256;    // per task, numbers and strings each
inline constexpr uint32_t kProgramSlots = 4096;    // program variable elements per program
inline constexpr size_t kStringCapacity = 256;     // bytes of a string variable, with terminator

struct ProgramVariable {
  std::string name;    // with its "$"
  bool text = false;   // SVAR: strings; DVAR: numbers
  uint32_t base = 0;   // first slot
  uint32_t count = 1;  // elements
};

// Arguments a CALLBACK statement can pass.
inline constexpr size_t kMaxCallbackArguments = 32;

// One executable line. IF, ELSEIF, ELSE, END IF, WHILE and END WHILE compile
// into branches and jumps between these lines.
struct ProgramLine {
  enum Kind : uint8_t {
    kCommand,   // runs text as a command line
    kWait,      // holds until the expression text is nonzero
    kCallback,  // raises a callback and holds until the host answers
    kBranch,    // goes on when the expression text is nonzero, else to target
    kJump,      // goes to target
  };
  uint32_t number = 0;  // line in the file, from 1
  Kind kind = kCommand;
  std::string text;  // the command line, or the condition of a WAIT or a branch
  // CALLBACK: the callback number and the text of each argument (a number
  // expression, a "text" or a string variable), evaluated when the line runs.
  uint32_t callbackNumber = 0;
  std::vector<std::string> arguments = {};
  uint32_t target = 0;  // kBranch, kJump: index of the executable line to go to
};

struct BuildMessage {
  QelErrorValue error = 0;
  uint32_t line = 0;  // 0: the file as a whole
  std::string file;
  std::string text;
};

struct ProgramImage {
  std::string file;
  std::vector<ProgramLine> lines;  // executable lines only
  std::vector<ProgramVariable> variables;
  uint32_t slotCount = 0;
  std::vector<BuildMessage> messages;
  QelErrorValue error = 0;  // why it did not build, or 0

  const ProgramVariable* FindVariable(std::string_view name) const;
  const ProgramVariable* FindVariable(uint64_t nameHash) const;
};

// Reads and compiles a program file; path is kept as given in the messages.
ProgramImage CompileProgramFile(const char* path);
// Compiles program text as if read from file.
ProgramImage CompileProgramText(std::string file, std::string_view source);

// The first build error of an image as one sentence naming its file and line,
// or an empty text when it has none.
std::string BuildErrorText(const ProgramImage& image);

// Whether a build message counts as an error (the others are warnings and
// information).
bool IsBuildError(QelErrorValue error);

// The last component of a path: the program's name.
std::string ProgramName(std::string_view path);

}  // namespace qelsim
