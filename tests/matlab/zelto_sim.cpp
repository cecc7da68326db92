// Octave test module zelto_sim: the simulated controller's test controls and
// the gateway set's handle registry, for the Octave tests. Not a gateway.
//   zelto_sim('reset')                        fresh controller, initialised, empty journal
//   zelto_sim('fail', function, code, loc)    the platform function returns that error
//   zelto_sim('result', hasResult, value)     what the next command hands back
//   zelto_sim('initialized', flag)            whether the controller counts as initialised
//   zelto_sim('advance', ms)                  lets that much controller time pass
//   zelto_sim('clear_journal')
//   n = zelto_sim('journal_count')            platform calls since the journal was cleared
//   c = zelto_sim('commands')                 command lines sent, a cell of char rows
//   c = zelto_sim('calls')                    every platform call of the journal, as it reads,
//                                             with " text: <its text argument>" when it has one
//   n = zelto_sim('open_connections')
//   ok = zelto_sim('forget', handle)          drops a connection handle from the registry
//   zelto_sim('axis_name', axis, name)        renames an axis of the controller
//   zelto_sim('axis_count', count)            gives the controller that many axes
#include <cstring>
#include <string>
#include <vector>

#include "QelSim.h"
#include "matlab/ZeltoMex.h"
#include "mex.h"

namespace {

double Number(const mxArray* input) { return *static_cast<const double*>(mxGetData(input)); }

std::string Text(const mxArray* input) {
  std::vector<char> text(mxGetNumberOfElements(input) + 1);
  mxGetString(input, text.data(), text.size());
  return text.data();
}

void Need(int nrhs, int count, const std::string& command) {
  if (nrhs != count)
    mexErrMsgIdAndTxt("zelto_sim:usage", "%s takes %d inputs", command.c_str(), count - 1);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void mexFunction(int nlhs, mxArray* plhs[],
                                                                   int nrhs,
                                                                   const mxArray* prhs[]) {
  (void)nlhs;
  if (nrhs < 1 || !mxIsChar(prhs[0]))
    mexErrMsgIdAndTxt("zelto_sim:usage", "zelto_sim(command, ...)");
  const std::string command = Text(prhs[0]);
  if (command == "reset") {
    QelSimReset();
    QelSimSetInitialized(1);
  } else if (command == "fail") {
    Need(nrhs, 4, command);
    const uint64_t error =
        (static_cast<uint64_t>(Number(prhs[3])) << 32) | static_cast<uint32_t>(Number(prhs[2]));
    QelSimFail(Text(prhs[1]).c_str(), error, 0);
  } else if (command == "result") {
    Need(nrhs, 3, command);
    QelSimPresetCommandResult(Number(prhs[1]) != 0 ? 1 : 0, Number(prhs[2]));
  } else if (command == "initialized") {
    Need(nrhs, 2, command);
    QelSimSetInitialized(Number(prhs[1]) != 0 ? 1 : 0);
  } else if (command == "advance") {
    Need(nrhs, 2, command);
    QelSimAdvanceTime(Number(prhs[1]));
  } else if (command == "clear_journal") {
    QelSimJournalClear();
  } else if (command == "journal_count") {
    plhs[0] = mxCreateDoubleScalar(QelSimJournalCount());
  } else if (command == "open_connections") {
    plhs[0] = mxCreateDoubleScalar(QelSimOpenConnections());
  } else if (command == "commands") {
    std::vector<std::string> lines;
    std::vector<char> entry(1 << 16);
    std::vector<char> text(1 << 16);
    for (uint32_t i = 0; i < QelSimJournalCount(); ++i) {
      QelSimJournalEntry(i, entry.data(), static_cast<uint32_t>(entry.size()));
      if (std::strncmp(entry.data(), "QelTaskProgramSendCommand(", 26) != 0) continue;
      QelSimJournalText(i, text.data(), static_cast<uint32_t>(text.size()));
      lines.emplace_back(text.data());
    }
    plhs[0] = mxCreateCellMatrix(1, lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
      mxSetCell(plhs[0], i, mxCreateString(lines[i].c_str()));
  } else if (command == "axis_name") {
    Need(nrhs, 3, command);
    QelSimSetAxisName(static_cast<uint32_t>(Number(prhs[1])), Text(prhs[2]).c_str());
  } else if (command == "axis_count") {
    Need(nrhs, 2, command);
    QelSimSetAxisCount(static_cast<uint32_t>(Number(prhs[1])));
  } else if (command == "calls") {
    std::vector<std::string> calls;
    std::vector<char> entry(1 << 16);
    std::vector<char> text(1 << 16);
    for (uint32_t i = 0; i < QelSimJournalCount(); ++i) {
      QelSimJournalEntry(i, entry.data(), static_cast<uint32_t>(entry.size()));
      QelSimJournalText(i, text.data(), static_cast<uint32_t>(text.size()));
      calls.emplace_back(entry.data());
      if (text[0] != '\0') calls.back() += std::string(" text: ") + text.data();
    }
    plhs[0] = mxCreateCellMatrix(1, calls.size());
    for (size_t i = 0; i < calls.size(); ++i)
      mxSetCell(plhs[0], i, mxCreateString(calls[i].c_str()));
  } else if (command == "forget") {
    Need(nrhs, 2, command);
    uint64_t value = 0;
    std::memcpy(&value, mxGetData(prhs[1]), sizeof value);
    plhs[0] = mxCreateLogicalScalar(ZeltoMexRemoveHandle(value, ZeltoMexHandle_Connection) != 0);
  } else {
    mexErrMsgIdAndTxt("zelto_sim:usage", "unknown command %s", command.c_str());
  }
}
