// The keyword table of the controller's command language.
#include "simulator/compiler/language.hpp"

namespace qelsim {
namespace {

using F = KeywordFamily;

// One row per first word of a line. Lines that start with "$" (assignments,
// "$return = ...") are no keywords and never reach this table.
constexpr Keyword kKeywords[] = {
    // Simulated: they change what the controller keeps.
    {"ACKNOWLEDGEALL", F::kSimulated},
    {"MODBUSREGINT16", F::kSimulated},
    {"MODBUSREGINT32", F::kSimulated},
    {"MODBUSREGSINGLE", F::kSimulated},
    {"MODBUSREGDOUBLE", F::kSimulated},
    {"MODBUSBIT", F::kSimulated},

    // Motion.
    {"ENABLE", F::kMotion},
    {"DISABLE", F::kMotion},
    {"FAULTACK", F::kMotion},
    {"HOME", F::kMotion},
    {"HOMEASYNC", F::kMotion},
    {"MOVEABS", F::kMotion},
    {"MOVEINC", F::kMotion},
    {"FREERUN", F::kMotion},
    {"LINEAR", F::kMotion},
    {"RAPID", F::kMotion},
    {"CW", F::kMotion},
    {"CCW", F::kMotion},
    {"RAMP", F::kMotion},
    {"SCURVE", F::kMotion},
    {"ABSOLUTE", F::kMotion},
    {"INCREMENTAL", F::kMotion},
    {"POSOFFSET", F::kMotion},
    {"MOVETOLIM", F::kMotion},
    {"MOVEOUTLIM", F::kMotion},
    {"SAFEZONE", F::kMotion},
    {"SETEXTPOS", F::kMotion},
    {"SERVO", F::kMotion},
    {"PRIMARY", F::kMotion},
    {"SECONDARY", F::kMotion},
    {"MINUTES", F::kMotion},
    {"SECONDS", F::kMotion},
    {"SLAVEOFFSET", F::kMotion},
    {"AUTOFOCUS", F::kMotion},
    {"SLICE", F::kMotion},
    {"FIBER", F::kMotion},

    // Accepted with no effect: I/O, tuning, gearing, camming, data
    // acquisition and PSO commands the controller does not simulate.
    {"ANALOG", F::kJournaled},
    {"ARRAY", F::kJournaled},
    {"BRAKE", F::kJournaled},
    {"CAMSYNC", F::kJournaled},
    {"CHECKPASSWORD", F::kJournaled},
    {"DATAACQ", F::kJournaled},
    {"FREECAMTABLE", F::kJournaled},
    {"GEAR", F::kJournaled},
    {"LOADCAMTABLE", F::kJournaled},
    {"LOADCAMVAR", F::kJournaled},
    {"LOOPTRANS", F::kJournaled},
    {"MC", F::kJournaled},
    {"MFO", F::kJournaled},
    {"MSET", F::kJournaled},
    {"OSCILLATE", F::kJournaled},
    {"PSOCONTROL", F::kJournaled},
    {"PSODISTANCE", F::kJournaled},
    {"PSOOUTPUT", F::kJournaled},
    {"PSOPULSE", F::kJournaled},
    {"PSOTRACK", F::kJournaled},
    {"PSOWINDOW", F::kJournaled},
    {"SET", F::kJournaled},
    {"USERTASKERROR", F::kJournaled},
    {"USERTASKWARNING", F::kJournaled},

    // Program statements, compiled rather than run as command lines.
    {"DVAR", F::kStatement},
    {"SVAR", F::kStatement},
    {"WAIT", F::kStatement},
    {"CALLBACK", F::kStatement},
    {"IF", F::kStatement},
    {"ELSEIF", F::kStatement},
    {"ELSE", F::kStatement},
    {"ENDIF", F::kStatement},
    {"WHILE", F::kStatement},
    {"ENDWHILE", F::kStatement},
    {"END", F::kStatement},
};

}  // namespace

const Keyword* FindKeyword(std::string_view word) {
  for (const Keyword& keyword : kKeywords) {
    if (keyword.word == word) return &keyword;
  }
  return nullptr;
}

std::string UnknownWordText(std::string_view word) {
  return "The word \"" + std::string(word) + "\" is not a command of the controller.";
}

std::string StatementOnlyText(std::string_view word) {
  return "The word \"" + std::string(word) +
         "\" is a program statement; it cannot run as a command line.";
}

}  // namespace qelsim
