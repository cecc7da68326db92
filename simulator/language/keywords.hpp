// The controller's command language: every keyword it knows, its family
// (what the controller does with a line that starts with it) and its command
// id. Both the compiler (program statements) and the system library (command
// lines) look words up here, so a word is known in both or in neither; the
// system library runs a command line by its id.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qelsim {

enum class KeywordFamily : uint8_t {
  kSimulated,  // acts on the simulated machine
  kMotion,     // motion: axis state, moves, ramps, zones, followers, brake, servo loop
  kJournaled,  // accepted and journaled, with no effect on the machine
  kStatement,  // a program statement: declarations, waits, callbacks, control flow
};

// One id per keyword.
enum class CommandId : uint8_t {
  kAcknowledgeAll,
  kModbusRegInt16,
  kModbusRegInt32,
  kModbusRegSingle,
  kModbusRegDouble,
  kModbusBit,
  kAnalog,
  kArray,
  kDataAcq,
  kPsoControl,
  kPsoDistance,
  kPsoOutput,
  kPsoPulse,
  kPsoTrack,
  kPsoWindow,
  kUserTaskError,
  kUserTaskWarning,
  kEnable,
  kDisable,
  kFaultAck,
  kHome,
  kHomeAsync,
  kMoveAbs,
  kMoveInc,
  kFreeRun,
  kLinear,
  kRapid,
  kCw,
  kCcw,
  kRamp,
  kScurve,
  kAbsolute,
  kIncremental,
  kPosOffset,
  kMoveToLim,
  kMoveOutLim,
  kSafeZone,
  kSetExtPos,
  kServo,
  kPrimary,
  kSecondary,
  kMinutes,
  kSeconds,
  kSlaveOffset,
  kAutoFocus,
  kSlice,
  kFiber,
  kBrake,
  kCamSync,
  kCheckPassword,
  kFreeCamTable,
  kGear,
  kLoadCamTable,
  kLoadCamVar,
  kLoopTrans,
  kMc,
  kMfo,
  kMset,
  kOscillate,
  kSet,
  kDvar,
  kSvar,
  kWait,
  kCallback,
  kIf,
  kElseIf,
  kElse,
  kEndIf,
  kWhile,
  kEndWhile,
  kEnd,
  kCount
};

struct Keyword {
  std::string_view word;
  KeywordFamily family;
  CommandId id;
};

namespace keyword_table {
using F = KeywordFamily;
using C = CommandId;
// One row per first word of a line. Lines that start with "$" (assignments,
// "$return = ...") are no keywords and never reach this table.
inline constexpr Keyword kKeywords[] = {
    // Simulated: they change what the controller keeps.
    {"ACKNOWLEDGEALL", F::kSimulated, C::kAcknowledgeAll},
    {"MODBUSREGINT16", F::kSimulated, C::kModbusRegInt16},
    {"MODBUSREGINT32", F::kSimulated, C::kModbusRegInt32},
    {"MODBUSREGSINGLE", F::kSimulated, C::kModbusRegSingle},
    {"MODBUSREGDOUBLE", F::kSimulated, C::kModbusRegDouble},
    {"MODBUSBIT", F::kSimulated, C::kModbusBit},

    // Simulated as well: the process units of the axes (PSO, array memory
    // and data acquisition, analog tracking) and the task's own error and
    // warning.
    {"ANALOG", F::kSimulated, C::kAnalog},
    {"ARRAY", F::kSimulated, C::kArray},
    {"DATAACQ", F::kSimulated, C::kDataAcq},
    {"PSOCONTROL", F::kSimulated, C::kPsoControl},
    {"PSODISTANCE", F::kSimulated, C::kPsoDistance},
    {"PSOOUTPUT", F::kSimulated, C::kPsoOutput},
    {"PSOPULSE", F::kSimulated, C::kPsoPulse},
    {"PSOTRACK", F::kSimulated, C::kPsoTrack},
    {"PSOWINDOW", F::kSimulated, C::kPsoWindow},
    {"USERTASKERROR", F::kSimulated, C::kUserTaskError},
    {"USERTASKWARNING", F::kSimulated, C::kUserTaskWarning},

    // Motion.
    {"ENABLE", F::kMotion, C::kEnable},
    {"DISABLE", F::kMotion, C::kDisable},
    {"FAULTACK", F::kMotion, C::kFaultAck},
    {"HOME", F::kMotion, C::kHome},
    {"HOMEASYNC", F::kMotion, C::kHomeAsync},
    {"MOVEABS", F::kMotion, C::kMoveAbs},
    {"MOVEINC", F::kMotion, C::kMoveInc},
    {"FREERUN", F::kMotion, C::kFreeRun},
    {"LINEAR", F::kMotion, C::kLinear},
    {"RAPID", F::kMotion, C::kRapid},
    {"CW", F::kMotion, C::kCw},
    {"CCW", F::kMotion, C::kCcw},
    {"RAMP", F::kMotion, C::kRamp},
    {"SCURVE", F::kMotion, C::kScurve},
    {"ABSOLUTE", F::kMotion, C::kAbsolute},
    {"INCREMENTAL", F::kMotion, C::kIncremental},
    {"POSOFFSET", F::kMotion, C::kPosOffset},
    {"MOVETOLIM", F::kMotion, C::kMoveToLim},
    {"MOVEOUTLIM", F::kMotion, C::kMoveOutLim},
    {"SAFEZONE", F::kMotion, C::kSafeZone},
    {"SETEXTPOS", F::kMotion, C::kSetExtPos},
    {"SERVO", F::kMotion, C::kServo},
    {"PRIMARY", F::kMotion, C::kPrimary},
    {"SECONDARY", F::kMotion, C::kSecondary},
    {"MINUTES", F::kMotion, C::kMinutes},
    {"SECONDS", F::kMotion, C::kSeconds},
    {"SLAVEOFFSET", F::kMotion, C::kSlaveOffset},
    {"AUTOFOCUS", F::kMotion, C::kAutoFocus},
    {"SLICE", F::kMotion, C::kSlice},
    {"FIBER", F::kMotion, C::kFiber},

    // The tuning, gearing and camming words the motion model runs, the
    // brake among them, and the commands the controller does not simulate
    // (simulator/README.md says why for each).
    {"BRAKE", F::kMotion, C::kBrake},
    {"CAMSYNC", F::kMotion, C::kCamSync},
    {"CHECKPASSWORD", F::kJournaled, C::kCheckPassword},
    {"FREECAMTABLE", F::kMotion, C::kFreeCamTable},
    {"GEAR", F::kMotion, C::kGear},
    {"LOADCAMTABLE", F::kMotion, C::kLoadCamTable},
    {"LOADCAMVAR", F::kMotion, C::kLoadCamVar},
    {"LOOPTRANS", F::kMotion, C::kLoopTrans},
    {"MC", F::kJournaled, C::kMc},
    {"MFO", F::kMotion, C::kMfo},
    {"MSET", F::kJournaled, C::kMset},
    {"OSCILLATE", F::kMotion, C::kOscillate},
    {"SET", F::kMotion, C::kSet},

    // Program statements, compiled rather than run as command lines.
    {"DVAR", F::kStatement, C::kDvar},
    {"SVAR", F::kStatement, C::kSvar},
    {"WAIT", F::kStatement, C::kWait},
    {"CALLBACK", F::kStatement, C::kCallback},
    {"IF", F::kStatement, C::kIf},
    {"ELSEIF", F::kStatement, C::kElseIf},
    {"ELSE", F::kStatement, C::kElse},
    {"ENDIF", F::kStatement, C::kEndIf},
    {"WHILE", F::kStatement, C::kWhile},
    {"ENDWHILE", F::kStatement, C::kEndWhile},
    {"END", F::kStatement, C::kEnd},
};
}  // namespace keyword_table
using keyword_table::kKeywords;

// Every id has one row, in the order of the ids.
constexpr bool KeywordsInIdOrder() {
  size_t i = 0;
  for (const Keyword& keyword : kKeywords) {
    if (static_cast<size_t>(keyword.id) != i++) return false;
  }
  return i == static_cast<size_t>(CommandId::kCount);
}
static_assert(KeywordsInIdOrder(), "every command id has its row, in id order");

constexpr const Keyword& KeywordOf(CommandId id) { return kKeywords[static_cast<size_t>(id)]; }

// The entry of a keyword, or null for a word the language does not have.
// Keywords are upper case and match whole.
const Keyword* FindKeyword(std::string_view word);

// The sentence that refuses a word the language does not have, and the one
// that refuses a program statement sent as a command line.
std::string UnknownWordText(std::string_view word);
std::string StatementOnlyText(std::string_view word);

}  // namespace qelsim
