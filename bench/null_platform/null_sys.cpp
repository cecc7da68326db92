// The system library's functions that must hand something back even when they
// do nothing: a connection, a compiler instance, an initialised controller,
// its axis count (the simulated controller's default), command results, status values, parameter
// values, the data collection's status and collected samples. The rest of the library is generated
// (every other function returns 0).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "QelPlatform.h"
#include "QelSimMachine.h"

namespace {

struct Controller {
} g_controller;
struct Compiler {
} g_compiler;

// The samples a collection hands over, sample by sample: made once when a
// configuration is applied, copied out by every retrieve.
std::vector<double> g_samples;
size_t g_signalCount = 0;
uint32_t g_sampleCount = 0;

QelErrorValue CopySamples(uint32_t count, double* samples) {
  const size_t values = static_cast<size_t>(count) * g_signalCount;
  if (values > g_samples.size()) return 1;  // more than was collected
  std::memcpy(samples, g_samples.data(), values * sizeof(double));
  return 0;
}

}  // namespace

extern "C" {

QEL_API QelErrorValue QelSysConnect(QelHandle* handle, uint32_t) {
  *handle = reinterpret_cast<QelHandle>(&g_controller);
  return 0;
}

QEL_API QelErrorValue QelSysServerIsInitialized(QelHandle, QelServerInitState* state) {
  *state = QelServerInitState{};
  state->Initialized = 1;
  return 0;
}

QEL_API QelErrorValue QelSysGetStoredCompilerHandle(QelHandle, QelCompilerHandle* compiler) {
  *compiler = reinterpret_cast<QelCompilerHandle>(&g_compiler);
  return 0;
}

QEL_API QelErrorValue QelSysGetAxisCount(QelHandle, uint32_t* count) {
  *count = QEL_SIM_DEFAULT_AXIS_COUNT;
  return 0;
}

QEL_API QelErrorValue QelTaskProgramSendCommand(QelHandle, uint32_t, const char*, double* result,
                                                uint32_t* hasResult) {
  if (result != nullptr) *result = 1.0;
  if (hasResult != nullptr) *hasResult = result != nullptr;
  return 0;
}

QEL_API QelErrorValue QelStatusGetItems(QelHandle, uint32_t count, const uint16_t*, const uint16_t*,
                                        const uint32_t*, double* values) {
  std::memset(values, 0, count * sizeof(double));
  return 0;
}

QEL_API QelErrorValue QelNewErrGetMessage(QelErrorValue, uint32_t, char* buffer, uint32_t size,
                                          void*) {
  if (buffer != nullptr && size != 0) buffer[0] = '\0';
  return 0;
}

// Parameter 1 is the number of signals a collection can hold, 0 its default
// sample count.
QEL_API QelErrorValue QelParmGetValue(QelHandle, int32_t, uint32_t, uint32_t number,
                                      double* value) {
  *value = number == 1 ? 1024.0 : 1000.0;
  return 0;
}

QEL_API QelErrorValue getCollectionRate(double, uint16_t* first, uint16_t* second) {
  *first = 1;
  *second = 1;
  return 0;
}

QEL_API QelErrorValue setDataCollectionConfiguration(QelHandle, const QelDataCollectionSignal*,
                                                     uint16_t signalCount, uint32_t sampleCount,
                                                     uint16_t, uint16_t, uint16_t, uint16_t,
                                                     uint16_t, uint32_t) {
  g_signalCount = signalCount;
  g_sampleCount = sampleCount;
  g_samples.assign(static_cast<size_t>(signalCount) * sampleCount, 0.0);
  for (size_t i = 0; i < g_samples.size(); ++i) g_samples[i] = static_cast<double>(i);
  return 0;
}

// Every sample of the configuration is allocated and collected at once.
QEL_API QelErrorValue getDataCollectionStatus(QelHandle, QelDataCollectionStatusRecord* status) {
  *status = QelDataCollectionStatusRecord{};
  status->Allocated = g_sampleCount;
  status->Collected = g_sampleCount;
  return 0;
}

QEL_API QelErrorValue getDataSamples(QelHandle, uint32_t, uint32_t count, double* samples) {
  return CopySamples(count, samples);
}

QEL_API QelErrorValue getQueueSamples(QelHandle, uint32_t count, double* samples) {
  return CopySamples(count, samples);
}

}  // extern "C"
