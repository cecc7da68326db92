/* A whole session with the controller, as a host program runs one:
 *
 *   connect, enable and home X and Y, start collecting the time and both
 *   positions, run a controller program that moves the axes in a pattern of
 *   lines and an arc, answer the messages it sends through the message service
 *   (on a thread of its own), wait for the program, fetch the samples, write
 *   them as CSV for plotting and print a short table of the session.
 *
 * Usage: zelto_session <program file> <CSV file>
 * Runs against the simulated controller (or a real one: nothing here is
 * particular to the simulation except the count of command lines sent, read
 * from the simulated controller's journal). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "QelSim.h"
#include "QelSimMachine.h"
#include "ZeltoC.h"

#ifdef _WIN32
#include <windows.h>
typedef HANDLE Thread;
static void SleepMilliseconds(unsigned ms) { Sleep(ms); }
#else
#include <pthread.h>
#include <time.h>
typedef pthread_t Thread;
static void SleepMilliseconds(unsigned ms) {
  struct timespec wait = {(time_t)(ms / 1000), (long)(ms % 1000) * 1000000L};
  nanosleep(&wait, NULL);
}
#endif

enum {
  kTask = 1,
  kAxisX = 0,
  kAxisY = 1,
  kAxesXY = 0x3,
  kPositionFeedbackItem = QelSimItem_PositionFeedback,
  kClockItem = QelSimItem_DataCollectionClock, /* data collection only: the clock, ms */
  kSignals = 3,                                /* time, X, Y */
  kMaxSamples = 4000,                          /* 40 s at the sample period below */
};
static const double kSamplePeriodMs = 10.0;
static const unsigned kProgramTimeoutMs = 60000;
static const unsigned kViewLingerMs = 5000; /* with ZELTO_SIM_VIEW set */

static int Check(int32_t ok, const char* what) {
  if (!ok) {
    char text[512];
    ZeltoGetLastErrorString(text, sizeof text);
    fprintf(stderr, "%s failed: %s\n", what, text);
  }
  return ok;
}

/* ---- The message service, on its own thread ---------------------------- */

static int messagesAnswered = 0;

static ErrorValue ShowMessage(ZeltoHandle handle, TaskIndex task, MessageData* data) {
  (void)handle;
  printf("  controller (task %u, message %u): %s\n", (unsigned)task, (unsigned)data->Number,
         data->Text);
  ++messagesAnswered;
  return 0;
}

struct Service {
  ZeltoHandle handle;
  MessageHandlers handlers;
  int32_t result;
};

#ifdef _WIN32
static DWORD WINAPI ServeMessages(LPVOID argument) {
#else
static void* ServeMessages(void* argument) {
#endif
  struct Service* service = (struct Service*)argument;
  service->result = ZeltoCallbackHandleMessageCallbacks(service->handle, kTask, &service->handlers);
  if (!service->result) Check(0, "Message service");
  return 0;
}

static int StartThread(Thread* thread, struct Service* service) {
#ifdef _WIN32
  *thread = CreateThread(NULL, 0, ServeMessages, service, 0, NULL);
  return *thread != NULL;
#else
  return pthread_create(thread, NULL, ServeMessages, service) == 0;
#endif
}

static void JoinThread(Thread thread) {
#ifdef _WIN32
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
#else
  pthread_join(thread, NULL);
#endif
}

/* ---- The session ------------------------------------------------------- */

static DataCollectionConfig StartCollecting(ZeltoHandle handle) {
  DataCollectionConfig config = NULL;
  if (!Check(ZeltoDataCollectionConfigCreate(handle, &config), "Data collection set-up")) {
    return NULL;
  }
  if (Check(ZeltoDataCollectionConfigSetSamples(config, kMaxSamples), "Sample count") &&
      Check(ZeltoDataCollectionConfigSetPeriod(config, kSamplePeriodMs), "Sample period") &&
      Check(ZeltoDataCollectionConfigAddSignal(config, kClockItem, 0, 0), "Time signal") &&
      Check(ZeltoDataCollectionConfigAddSignal(config, kPositionFeedbackItem, kAxisX, 0),
            "X signal") &&
      Check(ZeltoDataCollectionConfigAddSignal(config, kPositionFeedbackItem, kAxisY, 0),
            "Y signal") &&
      Check(ZeltoDataCollectionStart(handle, config), "Data collection start")) {
    return config;
  }
  ZeltoDataCollectionConfigFree(config);
  return NULL;
}

/* Waits until the program on the task has finished; 1 when it completed. */
static int WaitForProgram(ZeltoHandle handle) {
  for (unsigned waited = 0; waited < kProgramTimeoutMs; waited += 20) {
    TaskState state = TaskState_Unavailable;
    if (!Check(ZeltoProgramGetTaskState(handle, kTask, &state), "Task state")) return 0;
    if (state == TaskState_ProgramComplete) return 1;
    if (state == TaskState_Error) {
      char text[512] = "";
      ZeltoGetTaskErrorString(handle, kTask, text, sizeof text);
      fprintf(stderr, "The program stopped: %s\n", text);
      return 0;
    }
    SleepMilliseconds(20);
  }
  fprintf(stderr, "The program did not finish within %u ms\n", kProgramTimeoutMs);
  return 0;
}

/* Waits until the collection has taken a sample after this call began (or
 * has taken all it can), so that the samples reach past everything the
 * program did: the last one taken by then may be up to a sample period older
 * than the program's end. */
static int WaitForNextSample(ZeltoHandle handle) {
  DataCollectionStatus status;
  if (!Check(ZeltoDataCollectionGetStatus(handle, &status), "Data collection status")) return 0;
  const uint32_t taken = status.SamplePointsCollected;
  for (unsigned waited = 0; waited < kProgramTimeoutMs; waited += 2) {
    if (!Check(ZeltoDataCollectionGetStatus(handle, &status), "Data collection status")) return 0;
    if (status.SamplePointsCollected != taken || (status.StatusFlags & DataCollectionFlags_Done)) {
      return 1;
    }
    SleepMilliseconds(2);
  }
  fprintf(stderr, "The data collection took no sample within %u ms\n", kProgramTimeoutMs);
  return 0;
}

/* Fetches what was collected and writes it as CSV: time in s, X, Y. */
static uint32_t WriteSamples(ZeltoHandle handle, const char* path) {
  DataCollectionStatus status;
  if (!WaitForNextSample(handle) ||
      !Check(ZeltoDataCollectionStop(handle), "Data collection stop") ||
      !Check(ZeltoDataCollectionGetStatus(handle, &status), "Data collection status")) {
    return 0;
  }
  const uint32_t count = status.SamplePointsCollected;
  double* data = (double*)malloc(sizeof(double) * kSignals * (count ? count : 1));
  FILE* out = fopen(path, "w");
  uint32_t written = 0;
  if (data != NULL && out != NULL &&
      Check(ZeltoDataCollectionDataRetrieve(handle, kSignals, count, data), "Data retrieve")) {
    fprintf(out, "# time_s,x,y\n");
    for (uint32_t n = 0; n < count; ++n) {
      fprintf(out, "%.4f,%.6f,%.6f\n", data[n] / 1000.0, data[count + n], data[2 * count + n]);
    }
    written = count;
  }
  if (out == NULL) fprintf(stderr, "Cannot write %s\n", path);
  if (out != NULL) fclose(out);
  free(data);
  return written;
}

static uint32_t CommandLinesSent(void) { return (uint32_t)QelSimJournalCommandCount(); }

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s <program file> <CSV file>\n", argv[0]);
    return 2;
  }
  ZeltoHandle handle = NULL;
  if (!Check(ZeltoConnect(&handle), "Connect")) return 1;

  int ok = Check(ZeltoMotionEnable(handle, kTask, kAxesXY), "Enable X and Y") &&
           Check(ZeltoMotionHome(handle, kTask, kAxesXY), "Home X and Y");  // returns once home

  struct Service service = {handle, {0}, 0};
  Thread thread;
  int serving = 0;
  if (ok) {
    ok = Check(ZeltoCallbackInitializeMessageHandlers(&service.handlers, sizeof service.handlers),
               "Message handlers");
    service.handlers.OnMessage = ShowMessage;
    serving = ok && StartThread(&thread, &service);
    ok = ok && serving;
  }

  DataCollectionConfig config = ok ? StartCollecting(handle) : NULL;
  ok = ok && config != NULL;
  if (ok) printf("Running %s on task %d\n", argv[1], kTask);
  ok =
      ok && Check(ZeltoProgramRun(handle, kTask, argv[1]), "Program run") && WaitForProgram(handle);

  const uint32_t samples = ok ? WriteSamples(handle, argv[2]) : 0;
  if (serving) {
    Check(ZeltoCallbackWaitCancel(handle), "Ending the message service");
    JoinThread(thread);
  }

  double x = 0.0, y = 0.0;
  ok = ok && samples > 0 &&
       Check(ZeltoStatusGetItem(handle, kAxisX, kPositionFeedbackItem, 0, &x), "Read X") &&
       Check(ZeltoStatusGetItem(handle, kAxisY, kPositionFeedbackItem, 0, &y), "Read Y");
  if (ok) {
    printf("\n  %-26s %10u\n", "command lines sent", (unsigned)CommandLinesSent());
    printf("  %-26s %10d\n", "messages answered", messagesAnswered);
    printf("  %-26s %10.4f\n", "final X", x);
    printf("  %-26s %10.4f\n", "final Y", y);
    printf("  %-26s %10u\n", "samples collected", (unsigned)samples);
    printf("  %-26s %10.2f s\n", "motion time collected", samples * kSamplePeriodMs / 1000.0);
    printf("\nSamples written to %s\n", argv[2]);
  }
  if (config != NULL) ZeltoDataCollectionConfigFree(config);
  Check(ZeltoDisconnect(handle), "Disconnect");
  /* The live view lives as long as this process: a moment more lets a
   * watching browser show the end of the run. */
  const char* view = getenv("ZELTO_SIM_VIEW");
  if (view != NULL && view[0] != '\0') {
    printf("Keeping the live view open for %u s\n", kViewLingerMs / 1000);
    fflush(stdout);
    SleepMilliseconds(kViewLingerMs);
  }
  return ok ? 0 : 1;
}
