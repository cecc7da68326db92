/* zelto-console: runs command lines on the controller, typed at a terminal or read from a
 * file or a pipe, and prints what each line hands back or why it failed.
 *
 * Usage: zelto-console [-q] [-e] [-t TASK] [-f FILE] [--view [ADDRESS]]
 * [--controller ADDRESS], or -h (--help) for the options.
 *
 * A line is sent to the current task with ZeltoCommandExecute, unless it is
 * blank, a comment (starting with ' or //, as in program files) or a console
 * command: a word after a dot or a colon (".task 2", ":tasks"), which the
 * controller's language cannot start a line with. ".help" lists them. A line
 * returns when the controller has run it: a move once it has started, a HOME
 * once its axes are home (or with the error that ended the home).
 *
 * A terminal gets line editing and a history file (~/.zelto_console_history)
 * where the build found libedit; elsewhere, and for files and pipes, plain
 * lines. Reading a file or a pipe, a failed line is counted (and with -e ends
 * the run) and the exit status is 1 when any line failed; 2 is a usage error
 * or a console that could not start. A file or a pipe that ends while a
 * program one of its .run lines started still runs waits for that program to
 * end (Ctrl-C stops it), rather than cut it off by disconnecting. */
/* isatty, nanosleep, clock_gettime and sigaction, also where the compiler is strict C99. */
#if !defined(_WIN32) && !defined(_POSIX_C_SOURCE)
#define _POSIX_C_SOURCE 200809L
#endif
#include <errno.h>
#include <limits.h>
#include <math.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "QelSimMachine.h"
#include "ZeltoC.h"

/* Set by Ctrl-C (SIGINT) while a wait has CatchInterrupt in place; the waits
 * look at it between their bounded steps. */
static volatile sig_atomic_t interrupted = 0;

#ifdef _WIN32
#include <io.h>
#include <windows.h>
static int StandardInputIsTerminal(void) { return _isatty(_fileno(stdin)); }
typedef HANDLE Thread;
typedef CRITICAL_SECTION Lock;
static DWORD WINAPI RunThread(LPVOID work);
static int StartThread(Thread* thread, void* work) {
  *thread = CreateThread(NULL, 0, RunThread, work, 0, NULL);
  return *thread != NULL;
}
static void JoinThread(Thread thread) {
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
}
static void InitLock(Lock* lock) { InitializeCriticalSection(lock); }
static void TakeLock(Lock* lock) { EnterCriticalSection(lock); }
static void GiveLock(Lock* lock) { LeaveCriticalSection(lock); }
static void SleepMilliseconds(unsigned ms) { Sleep(ms); }
static double NowMilliseconds(void) { return (double)GetTickCount64(); }
typedef void (*InterruptHandler)(int);
static void OnInterrupt(int signalNumber) {
  interrupted = 1;
  signal(signalNumber, OnInterrupt); /* the runtime puts the default back before each call */
}
static void CatchInterrupt(InterruptHandler* previous) { *previous = signal(SIGINT, OnInterrupt); }
static void ReleaseInterrupt(const InterruptHandler* previous) { signal(SIGINT, *previous); }
#else
#include <pthread.h>
#include <time.h>
#include <unistd.h>
static int StandardInputIsTerminal(void) { return isatty(STDIN_FILENO); }
typedef pthread_t Thread;
typedef pthread_mutex_t Lock;
static void* RunThread(void* work);
static int StartThread(Thread* thread, void* work) {
  return pthread_create(thread, NULL, RunThread, work) == 0;
}
static void JoinThread(Thread thread) { pthread_join(thread, NULL); }
static void InitLock(Lock* lock) { pthread_mutex_init(lock, NULL); }
static void TakeLock(Lock* lock) { pthread_mutex_lock(lock); }
static void GiveLock(Lock* lock) { pthread_mutex_unlock(lock); }
static void SleepMilliseconds(unsigned ms) {
  struct timespec wait = {(time_t)(ms / 1000), (long)(ms % 1000) * 1000000L};
  nanosleep(&wait, NULL);
}
static double NowMilliseconds(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)now.tv_sec * 1000.0 + (double)now.tv_nsec / 1e6;
}
typedef struct sigaction InterruptHandler;
static void OnInterrupt(int signalNumber) {
  (void)signalNumber;
  interrupted = 1;
}
static void CatchInterrupt(InterruptHandler* previous) {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, previous);
}
static void ReleaseInterrupt(const InterruptHandler* previous) {
  sigaction(SIGINT, previous, NULL);
}
#endif

#if defined(ZELTO_CONSOLE_EDITLINE)
#include <editline/readline.h>
#endif

enum {
  kLineSize = 4096,              /* a line of input, its end included */
  kMaxArguments = 40,            /* words of a console command, the command's own included */
  kMaxSignals = 64,              /* signals of one .collect */
  kTextSize = 1024,              /* error texts and names */
  kTaskLimit = ZELTO_TASK_COUNT, /* the tasks the controller has */
  kIdlePollsPerMs = 16           /* status polls without a new sample before .collect sleeps 1 ms */
};

/* ---- Error names from the error list of ZeltoErrors.h ------------------- */

#define CONSOLE_NO_LOCATION UINT32_MAX

typedef struct ErrorName {
  uint32_t code;
  uint32_t location; /* CONSOLE_NO_LOCATION on the code's own row */
  const char* error;
  const char* where;
} ErrorName;

#define CONSOLE_CODE_ROW(code, Error) {code, CONSOLE_NO_LOCATION, #Error, NULL},
#define CONSOLE_LOCATION_ROW(code, location, Error, Location) {code, location, #Error, #Location},
static const ErrorName kErrorNames[] = {
    ZELTO_ERROR_LIST(CONSOLE_CODE_ROW, CONSOLE_LOCATION_ROW, CONSOLE_LOCATION_ROW)};
#undef CONSOLE_CODE_ROW
#undef CONSOLE_LOCATION_ROW

/* Writes "Error/Location", "Error" for a code that names no location,
 * "Error/7" for a location without a name, or "" for a code not in the list. */
static void NameError(ErrorValue value, char* name, size_t size) {
  const uint32_t code = (uint32_t)(value & 0xFFFFFFFFu), location = (uint32_t)(value >> 32);
  const ErrorName* codeRow = NULL;
  int hasLocations = 0;
  name[0] = '\0';
  for (size_t i = 0; i < sizeof kErrorNames / sizeof kErrorNames[0]; ++i) {
    const ErrorName* row = &kErrorNames[i];
    if (row->code != code) continue;
    if (row->location == CONSOLE_NO_LOCATION) {
      codeRow = row;
      continue;
    }
    hasLocations = 1;
    if (row->location == location) {
      snprintf(name, size, "%s/%s", row->error, row->where);
      return;
    }
  }
  if (codeRow == NULL) return;
  if (hasLocations) {
    snprintf(name, size, "%s/%u", codeRow->error, (unsigned)location);
  } else {
    snprintf(name, size, "%s", codeRow->error);
  }
}

/* ---- The console's state and its messages ------------------------------- */

typedef struct Console {
  ZeltoHandle handle;
  TaskIndex task;           /* where command lines run */
  int interactive;          /* reading a terminal: no line numbers, failures not counted */
  int quiet;                /* no banner, prompt or confirmations */
  const char* source;       /* the script's name in messages: a file or "stdin" */
  unsigned long lineNumber; /* of the line being run */
  uint64_t started;         /* bit n: a .run started a program on task n (below kTaskLimit) */
  unsigned long runLines[kTaskLimit]; /* the line of the last .run on each of those tasks */
} Console;

/* What running one line came to. */
typedef enum Outcome {
  kSucceeded,
  kFailed,        /* the reason is printed */
  kLibraryFailed, /* the reason is the last error, not yet printed */
  kInterrupted,   /* Ctrl-C ended a wait; nothing printed */
  kQuit
} Outcome;

/* Starts an error message on standard error, after what was printed so far:
 * a script's name and line before it, or the program's name before the first line. */
static void BeginError(const Console* console) {
  fflush(stdout);
  if (console->lineNumber == 0) {
    fputs("zelto-console: ", stderr);
  } else if (!console->interactive) {
    fprintf(stderr, "%s:%lu: ", console->source, console->lineNumber);
  }
  fputs("error", stderr);
}

/* Prints an error value with its name, its code and location, and text. */
static void PrintErrorValue(const Console* console, ErrorValue value, const char* text) {
  char name[kTextSize];
  NameError(value, name, sizeof name);
  BeginError(console);
  fprintf(stderr, " %s%s(%u/%u): %s\n", name, name[0] ? " " : "", (unsigned)(value & 0xFFFFFFFFu),
          (unsigned)(value >> 32), text);
}

static void PrintLastError(const Console* console) {
  const ErrorValue value = ZeltoGetLastError();
  char text[kTextSize];
  ZeltoGetLastErrorString(text, sizeof text);
  PrintErrorValue(console, value, text);
}

/* Prints a failure of the console's own and returns kFailed. */
static Outcome Fail(const Console* console, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  BeginError(console);
  fputs(": ", stderr);
  vfprintf(stderr, format, arguments);
  fputc('\n', stderr);
  va_end(arguments);
  return kFailed;
}

/* Prints the error a task holds (a program stopped by a failing line). */
static Outcome FailWithTaskError(const Console* console, TaskIndex task) {
  double code = 0.0, location = 0.0;
  char text[kTextSize];
  if (!ZeltoStatusGetItem(console->handle, (uint16_t)task, QelSimItem_TaskErrorCode, 0, &code) ||
      !ZeltoStatusGetItem(console->handle, (uint16_t)task, QelSimItem_TaskErrorLocation, 0,
                          &location) ||
      !ZeltoGetTaskErrorString(console->handle, task, text, sizeof text)) {
    return kLibraryFailed;
  }
  PrintErrorValue(console, (ErrorValue)code | (ErrorValue)location << 32, text);
  return kFailed;
}

static void PrintValue(double value) { printf("%.15g\n", value); }

/* ---- Words of a console command ----------------------------------------- */

/* Reads a whole decimal number from 0 to max. */
static int ParseUnsigned(const char* text, uint32_t max, uint32_t* value) {
  if (text[0] < '0' || text[0] > '9') return 0;
  errno = 0;
  char* end = NULL;
  const unsigned long long parsed = strtoull(text, &end, 10);
  if (errno != 0 || *end != '\0' || parsed > max) return 0;
  *value = (uint32_t)parsed;
  return 1;
}

/* Reads the optional task argument at argv[at]; the current task without one. */
static int ParseTask(const Console* console, int argc, char** argv, int at, TaskIndex* task) {
  if (argc <= at) {
    *task = console->task;
    return 1;
  }
  return ParseUnsigned(argv[at], UINT32_MAX, task);
}

static int SameWordIgnoringCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    const char x = (*a >= 'A' && *a <= 'Z') ? (char)(*a - 'A' + 'a') : *a;
    const char y = (*b >= 'A' && *b <= 'Z') ? (char)(*b - 'A' + 'a') : *b;
    if (x != y) return 0;
  }
  return *a == *b;
}

/* Splits text into words at blanks, in place; a word in double quotes may hold
 * blanks. Returns the number of words, or -1 for more than max or an open quote. */
static int SplitWords(char* text, char** words, int max) {
  int count = 0;
  char* p = text;
  for (;;) {
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '\0') return count;
    if (count == max) return -1;
    if (*p == '"') {
      words[count++] = ++p;
      while (*p != '\0' && *p != '"') ++p;
      if (*p == '\0') return -1;
    } else {
      words[count++] = p;
      while (*p != '\0' && *p != ' ' && *p != '\t') ++p;
      if (*p == '\0') return count;
    }
    *p++ = '\0';
  }
}

/* ---- Status items -------------------------------------------------------- */

/* What the index of an item selects, and so what it is without one. */
typedef enum IndexKind { kIndexAxis, kIndexTask, kIndexNothing } IndexKind;

typedef struct StatusItemName {
  const char* name;
  uint32_t item;
  IndexKind index;
} StatusItemName;

/* The simulated controller's items; a number reads any item of any controller. */
static const StatusItemName kStatusItems[] = {
    {"PositionCommand", QelSimItem_PositionCommand, kIndexAxis},
    {"PositionFeedback", QelSimItem_PositionFeedback, kIndexAxis},
    {"AxisStatus", QelSimItem_AxisStatus, kIndexAxis},
    {"DriveStatus", QelSimItem_DriveStatus, kIndexAxis},
    {"VelocityCommand", QelSimItem_VelocityCommand, kIndexAxis},
    {"VelocityFeedback", QelSimItem_VelocityFeedback, kIndexAxis},
    {"AccelerationCommand", QelSimItem_AccelerationCommand, kIndexAxis},
    {"AxisFault", QelSimItem_AxisFault, kIndexAxis},
    {"ExternalPosition", QelSimItem_ExternalPosition, kIndexAxis},
    {"FollowingError", QelSimItem_FollowingError, kIndexAxis},
    {"Following", QelSimItem_Following, kIndexAxis},
    {"TaskErrorCode", QelSimItem_TaskErrorCode, kIndexTask},
    {"TaskStatus0", QelSimItem_TaskStatus0, kIndexTask},
    {"TaskState", QelSimItem_TaskState, kIndexTask},
    {"TaskProgramLine", QelSimItem_TaskProgramLine, kIndexTask},
    {"TaskErrorLocation", QelSimItem_TaskErrorLocation, kIndexTask},
    {"TaskWarningCode", QelSimItem_TaskWarningCode, kIndexTask},
    {"TaskWarningLocation", QelSimItem_TaskWarningLocation, kIndexTask},
    {"PsoPulseCount", QelSimItem_PsoPulseCount, kIndexAxis},
    {"PsoPulseTime", QelSimItem_PsoPulseTime, kIndexAxis},
    {"PsoPulsePosition", QelSimItem_PsoPulsePosition, kIndexAxis},
    {"PsoOutput", QelSimItem_PsoOutput, kIndexAxis},
    {"DataAcqCount", QelSimItem_DataAcqCount, kIndexAxis},
    {"DataCollectionClock", QelSimItem_DataCollectionClock, kIndexNothing},
};
enum { kStatusItemCount = sizeof kStatusItems / sizeof kStatusItems[0] };

/* One item with its index, as .status reads it or .collect samples it. */
typedef struct Signal {
  uint32_t item;
  uint16_t index;
  const char* name; /* NULL for an item the table does not name */
  int byAxis;       /* the index is an axis (or may be: an item the table does not name) */
} Signal;

/* Reads the index of an item: the controller's name of an axis (as its
 * compiler names it) for any item but a task item, else a whole number. */
static int ParseIndex(const Console* console, const StatusItemName* known, const char* text,
                      uint32_t* index) {
  AxisIndex axis = 0;
  if ((known == NULL || known->index != kIndexTask) &&
      ZeltoInformationGetAxisIndex(console->handle, text, &axis)) {
    *index = axis;
    return 1;
  }
  return ParseUnsigned(text, UINT16_MAX, index);
}

/* Reads "ITEM" or "ITEM[INDEX]", the item by name (in any case) or number.
 * Without an index: axis 0, or the current task for a task item. */
static int ParseSignal(const Console* console, char* text, Signal* signal) {
  uint32_t index = UINT32_MAX;
  const char* indexText = NULL;
  char* bracket = strchr(text, '[');
  if (bracket != NULL) {
    char* close = strchr(bracket, ']');
    if (close == NULL || close[1] != '\0') return 0;
    *close = '\0';
    *bracket = '\0';
    indexText = bracket + 1;
  }
  const StatusItemName* known = NULL;
  uint32_t number = 0;
  const int byNumber = ParseUnsigned(text, UINT32_MAX, &number);
  for (int i = 0; i < kStatusItemCount && known == NULL; ++i) {
    if (byNumber ? kStatusItems[i].item == number
                 : SameWordIgnoringCase(text, kStatusItems[i].name))
      known = &kStatusItems[i];
  }
  if (!byNumber && known == NULL) return 0;
  if (indexText != NULL && !ParseIndex(console, known, indexText, &index)) return 0;
  signal->item = byNumber ? number : known->item;
  signal->name = known != NULL ? known->name : NULL;
  if (index == UINT32_MAX) {
    index = known != NULL && known->index == kIndexTask ? console->task : 0;
  }
  signal->index = (uint16_t)index;
  signal->byAxis = known == NULL || known->index == kIndexAxis;
  return 1;
}

/* Writes the index of a signal as .collect's header names it: the axis's
 * name for an axis item, else the number. */
static void NameIndex(const Console* console, const Signal* signal, char* text, size_t size) {
  if (!signal->byAxis || signal->name == NULL ||
      !ZeltoInformationGetAxisName(console->handle, signal->index, text, (uint32_t)size)) {
    snprintf(text, size, "%u", (unsigned)signal->index);
  }
}

/* ---- Console commands ---------------------------------------------------- */

typedef Outcome (*CommandHandler)(Console* console, int argc, char** argv);

typedef struct ConsoleCommand {
  const char* name;
  int minArguments, maxArguments; /* after the command's own word */
  CommandHandler run;
  const char* usage;
  const char* help;
} ConsoleCommand;

static Outcome Help(Console* console, int argc, char** argv);

#define WAIT_USAGE "[AXIS...] [TIMEOUT_MS], or .wait task [TASK] [TIMEOUT_MS]"

static Outcome Task(Console* console, int argc, char** argv) {
  if (argc == 1) {
    printf("%u\n", (unsigned)console->task);
    return kSucceeded;
  }
  TaskIndex task = 0;
  TaskState state;
  if (!ParseUnsigned(argv[1], UINT32_MAX, &task))
    return Fail(console, "no task number: %s", argv[1]);
  /* The controller tells whether it has the task. */
  if (!ZeltoProgramGetTaskState(console->handle, task, &state)) return kLibraryFailed;
  console->task = task;
  return kSucceeded;
}

static Outcome LoadOrRun(Console* console, int argc, char** argv, int run) {
  TaskIndex task = 0;
  TaskState state = TaskState_Unavailable;
  if (!ParseTask(console, argc, argv, 2, &task))
    return Fail(console, "no task number: %s", argv[2]);
  if (!run) return ZeltoProgramLoad(console->handle, task, argv[1]) ? kSucceeded : kLibraryFailed;
  if (!ZeltoProgramRun(console->handle, task, argv[1])) return kLibraryFailed;
  /* A program runs at once inside the call; one that failed on the way shows it here. */
  if (!ZeltoProgramGetTaskState(console->handle, task, &state)) return kLibraryFailed;
  if (state == TaskState_Error) return FailWithTaskError(console, task);
  /* The end of a script waits for what it started (FinishPrograms). */
  if (task < kTaskLimit) {
    console->started |= (uint64_t)1 << task;
    console->runLines[task] = console->lineNumber;
  }
  return kSucceeded;
}

static Outcome Load(Console* console, int argc, char** argv) {
  return LoadOrRun(console, argc, argv, 0);
}

static Outcome Run(Console* console, int argc, char** argv) {
  return LoadOrRun(console, argc, argv, 1);
}

static Outcome Status(Console* console, int argc, char** argv) {
  if (argc == 1) {
    for (int i = 0; i < kStatusItemCount; ++i) {
      static const char* const kIndexes[] = {"axis", "task", "- (data collection only)"};
      printf("%4u  %-20s %s\n", (unsigned)kStatusItems[i].item, kStatusItems[i].name,
             kIndexes[kStatusItems[i].index]);
    }
    return kSucceeded;
  }
  Signal signal;
  uint32_t index = 0;
  if (argc == 3 && strchr(argv[1], '[') != NULL) return Fail(console, "two indexes for one item");
  if (!ParseSignal(console, argv[1], &signal)) {
    return Fail(console, "no status item: %s (.status lists the names)", argv[1]);
  }
  if (argc == 3) {
    const StatusItemName* known = NULL;
    for (int i = 0; i < kStatusItemCount && signal.name != NULL; ++i) {
      if (kStatusItems[i].name == signal.name) known = &kStatusItems[i];
    }
    if (!ParseIndex(console, known, argv[2], &index)) {
      return Fail(console, "no axis or index: %s", argv[2]);
    }
    signal.index = (uint16_t)index;
  }
  double value = 0.0;
  if (!ZeltoStatusGetItem(console->handle, signal.index, signal.item, 0, &value)) {
    return kLibraryFailed;
  }
  PrintValue(value);
  return kSucceeded;
}

static Outcome Tasks(Console* console, int argc, char** argv) {
  (void)argc, (void)argv;
  for (TaskIndex task = 0; task < kTaskLimit; ++task) {
    TaskState state = TaskState_Unavailable;
    char name[kTextSize];
    double status = 0.0;
    if (!ZeltoProgramGetTaskState(console->handle, task, &state) ||
        !ZeltoProgramGetTaskStateString(console->handle, task, name, sizeof name) ||
        !ZeltoStatusGetItem(console->handle, (uint16_t)task, QelSimItem_TaskStatus0, 0, &status)) {
      return kLibraryFailed;
    }
    printf("%c task %u  %s", task == console->task ? '*' : ' ', (unsigned)task, name);
    /* A program held until the host answers its callback: .wait answers messages. */
    if ((uint32_t)status & (uint32_t)TaskStatus0_CallbackHoldActive) {
      printf(" (held by a callback)");
    }
    if (state == TaskState_Error) {
      char text[kTextSize];
      if (!ZeltoGetTaskErrorString(console->handle, task, text, sizeof text)) return kLibraryFailed;
      printf(": %s", text);
    }
    putchar('\n');
  }
  return kSucceeded;
}

/* Lists the messages of the connection's last build; count receives how many. */
static Outcome PrintBuildResults(Console* console, uint32_t* count) {
  *count = 0;
  if (!ZeltoGetLastBuildResultCount(console->handle, count)) return kLibraryFailed;
  if (*count == 0) return kSucceeded;
  const uint32_t wanted = *count;
  BuildResultEntry* results = (BuildResultEntry*)calloc(wanted, sizeof *results);
  if (results == NULL) return Fail(console, "no memory for %u build messages", (unsigned)wanted);
  const int ok = ZeltoGetLastBuildResults(console->handle, results, wanted);
  for (uint32_t i = 0; ok && i < wanted; ++i) {
    char kind[64];
    if (!ZeltoEnumBuildResultKindGetValueName(results[i].Kind, kind, sizeof kind)) {
      snprintf(kind, sizeof kind, "Kind %d", (int)results[i].Kind);
    }
    printf("%s:%u: %s: %s\n", results[i].FilePath, (unsigned)results[i].LineNumber, kind,
           results[i].Message);
  }
  free(results);
  return ok ? kSucceeded : kLibraryFailed;
}

/* With a file, builds it by loading it onto the current task (a file that does
 * not build changes nothing there); then lists the last build's messages, or
 * says that the file built without any. */
static Outcome Build(Console* console, int argc, char** argv) {
  const int loaded = argc == 1 || ZeltoProgramLoad(console->handle, console->task, argv[1]);
  /* Listing the messages must not replace the error of the load. */
  const ErrorValue loadError = ZeltoGetLastError();
  char loadText[kTextSize];
  ZeltoGetLastErrorString(loadText, sizeof loadText);
  uint32_t count = 0;
  const Outcome listed = PrintBuildResults(console, &count);
  if (listed == kSucceeded && loaded && argc == 2 && count == 0) {
    printf("%s: built, no messages\n", argv[1]);
  }
  if (listed != kSucceeded || loaded) return listed;
  PrintErrorValue(console, loadError, loadText);
  return kFailed;
}

/* Samples the items every period ms until samples are collected and writes
 * them as CSV: a header naming the items, then one row per sample. */
static Outcome Collect(Console* console, int argc, char** argv) {
  (void)argc;
  Signal signals[kMaxSignals];
  int signalCount = 0;
  for (char* item = strtok(argv[1], ","); item != NULL; item = strtok(NULL, ",")) {
    if (signalCount == kMaxSignals) return Fail(console, "more than %d items", kMaxSignals);
    if (!ParseSignal(console, item, &signals[signalCount++])) {
      return Fail(console, "no status item: %s (.status lists the names)", item);
    }
  }
  if (signalCount == 0) return Fail(console, "no items to collect");
  char* end = NULL;
  const double period = strtod(argv[2], &end);
  if (end == argv[2] || *end != '\0' || !(period > 0.0) || !isfinite(period)) {
    return Fail(console, "no period in ms: %s", argv[2]);
  }
  uint32_t samples = 0;
  if (!ParseUnsigned(argv[3], UINT32_MAX, &samples) || samples == 0) {
    return Fail(console, "no sample count: %s", argv[3]);
  }
  if ((size_t)samples > SIZE_MAX / sizeof(double) / (size_t)signalCount) {
    return Fail(console, "too many samples: %s", argv[3]);
  }

  FILE* out = fopen(argv[4], "w");
  if (out == NULL) return Fail(console, "cannot write %s: %s", argv[4], strerror(errno));
  Outcome outcome = kLibraryFailed;
  double* data = NULL;
  DataCollectionConfig config = NULL;
  DataCollectionStatus status = {0, 0, 0, 0};
  if (!ZeltoDataCollectionConfigCreate(console->handle, &config)) goto done;
  if (!ZeltoDataCollectionConfigSetSamples(config, samples) ||
      !ZeltoDataCollectionConfigSetPeriod(config, period)) {
    goto done;
  }
  for (int s = 0; s < signalCount; ++s) {
    if (!ZeltoDataCollectionConfigAddSignal(config, signals[s].item, signals[s].index, 0))
      goto done;
  }
  if (!ZeltoDataCollectionStart(console->handle, config)) goto done;

  /* Poll until the last sample is in. On the simulated controller's virtual
   * clock each poll moves time on, so polls that bring samples need no sleep;
   * in real time a run of polls without one sleeps a millisecond. The wait
   * gives up at twice the collection's length and 5 s more. */
  const double deadline = NowMilliseconds() + 2.0 * period * samples + 5000.0;
  uint32_t collected = 0;
  for (int idlePolls = 0;;) {
    if (!ZeltoDataCollectionGetStatus(console->handle, &status)) goto done;
    if (status.SamplePointsCollected >= samples) break;
    if (status.StatusFlags & DataCollectionFlags_Done) {
      outcome = Fail(console, "the collection stopped after %u of %u samples",
                     (unsigned)status.SamplePointsCollected, (unsigned)samples);
      goto done;
    }
    if (NowMilliseconds() > deadline) {
      ZeltoDataCollectionStop(console->handle);
      outcome = Fail(console, "the collection had %u of %u samples after %.0f ms; stopped",
                     (unsigned)status.SamplePointsCollected, (unsigned)samples,
                     2.0 * period * samples + 5000.0);
      goto done;
    }
    idlePolls = status.SamplePointsCollected != collected ? 0 : idlePolls + 1;
    collected = status.SamplePointsCollected;
    if (idlePolls >= kIdlePollsPerMs) {
      SleepMilliseconds(1);
      idlePolls = 0;
    }
  }

  data = (double*)malloc(sizeof(double) * signalCount * (size_t)samples);
  if (data == NULL) {
    outcome = Fail(console, "no memory for %u samples", (unsigned)samples);
    goto done;
  }
  if (!ZeltoDataCollectionDataRetrieve(console->handle, (uint32_t)signalCount, samples, data)) {
    goto done;
  }
  for (int s = 0; s < signalCount; ++s) {
    char index[ZELTO_AXIS_NAME_SIZE];
    NameIndex(console, &signals[s], index, sizeof index);
    if (signals[s].name != NULL) {
      fprintf(out, "%s%s[%s]", s ? "," : "", signals[s].name, index);
    } else {
      fprintf(out, "%sItem%u[%s]", s ? "," : "", (unsigned)signals[s].item, index);
    }
  }
  fputc('\n', out);
  for (uint32_t n = 0; n < samples; ++n) {
    for (int s = 0; s < signalCount; ++s) {
      fprintf(out, "%s%.15g", s ? "," : "", data[(size_t)s * samples + n]);
    }
    fputc('\n', out);
  }
  outcome = kSucceeded;

done:
  if (config != NULL) ZeltoDataCollectionConfigFree(config);
  free(data);
  const int writeFailed = ferror(out);
  if ((fclose(out) != 0 || writeFailed) && outcome == kSucceeded) {
    outcome = Fail(console, "cannot write %s", argv[4]);
  }
  if (outcome != kSucceeded) remove(argv[4]); /* no file rather than a part of one */
  if (outcome == kSucceeded && !console->quiet) {
    printf("%u samples of %d items written to %s\n", (unsigned)samples, signalCount, argv[4]);
  }
  return outcome;
}

/* ---- The programs' messages --------------------------------------------- */

/* While the console waits, a program's message callbacks (number 1001) are
 * served on threads of their own, one per task, each on a connection of its
 * own so that its wait is cancelled alone: messages are printed, and an input
 * box is asked at the terminal, or answered with its default when the input
 * is not a terminal (said once). Outside a wait a program that raises one
 * holds, and .tasks shows it held by a callback. */

typedef struct MessageServer {
  ZeltoHandle handle; /* the server's own connection; NULL when it did not start */
  TaskIndex task;
  Thread thread;
} MessageServer;

static Lock outputLock;       /* one thread at a time prints or asks */
static int askAtTerminal = 0; /* input boxes are asked at the terminal */
static int saidDefaults = 0;  /* the note on default answers was printed */

static ErrorValue OnMessage(ZeltoHandle handle, TaskIndex task, MessageData* data) {
  (void)handle;
  TakeLock(&outputLock);
  printf("task %u message %u: %s\n", (unsigned)task, (unsigned)data->Number, data->Text);
  fflush(stdout);
  GiveLock(&outputLock);
  return 0;
}

static ErrorValue OnInputBox(ZeltoHandle handle, TaskIndex task, InputBoxData* data) {
  (void)handle;
  char answer[kTextSize] = "";
  TakeLock(&outputLock);
  data->Button = (int32_t)InputBoxClickedButton_Ok;
  if (askAtTerminal) {
    printf("task %u asks: %s %s ", (unsigned)task, data->Segment1, data->Segment2);
    fflush(stdout);
    if (fgets(answer, sizeof answer, stdin) == NULL) {
      clearerr(stdin);
      data->Button = (int32_t)InputBoxClickedButton_Cancel;
    }
    answer[strcspn(answer, "\r\n")] = '\0';
  } else {
    if (!saidDefaults) {
      fflush(stdout);
      fputs("zelto-console: the input is not a terminal; input boxes take their default answer\n",
            stderr);
      saidDefaults = 1;
    }
    printf("task %u asks: %s %s (default)\n", (unsigned)task, data->Segment1, data->Segment2);
  }
  fflush(stdout);
  GiveLock(&outputLock);
  if (answer[0] == '\0') return 0; /* the default stands */
  char* end = NULL;
  if (data->InputKind == (uint32_t)InputBoxKind_String) {
    snprintf(data->StringValue, sizeof data->StringValue, "%s", answer);
  } else if (data->InputKind == (uint32_t)InputBoxKind_Integer) {
    const long value = strtol(answer, &end, 10);
    if (*end == '\0') data->IntegerValue = (int32_t)value;
  } else {
    const double value = strtod(answer, &end);
    if (*end == '\0' && isfinite(value)) data->DoubleValue = value;
  }
  return 0;
}

#ifdef _WIN32
static DWORD WINAPI RunThread(LPVOID work) {
#else
static void* RunThread(void* work) {
#endif
  MessageServer* server = (MessageServer*)work;
  MessageHandlers handlers;
  ZeltoCallbackInitializeMessageHandlers(&handlers, sizeof handlers);
  handlers.OnMessage = OnMessage;
  handlers.OnInputBox = OnInputBox;
  ZeltoCallbackHandleMessageCallbacks(server->handle, server->task, &handlers);
  return 0;
}

/* Starts a server for every task; a task whose server cannot start is left
 * unserved (its program holds as it would without the console). */
static void StartMessages(const Console* console, MessageServer* servers) {
  askAtTerminal = console->interactive;
  for (TaskIndex task = 0; task < kTaskLimit; ++task) {
    MessageServer* server = &servers[task];
    server->task = task;
    server->handle = NULL;
    if (!ZeltoConnect(&server->handle)) {
      server->handle = NULL;
      continue;
    }
    if (!StartThread(&server->thread, server)) {
      ZeltoDisconnect(server->handle);
      server->handle = NULL;
    }
  }
}

/* Ends every server: its wait is cancelled (a cancel before the wait began
 * ends the wait when it begins), its thread joined, its connection closed. */
static void StopMessages(MessageServer* servers) {
  for (TaskIndex task = 0; task < kTaskLimit; ++task) {
    if (servers[task].handle == NULL) continue;
    ZeltoCallbackWaitCancel(servers[task].handle);
    JoinThread(servers[task].thread);
    ZeltoDisconnect(servers[task].handle);
    servers[task].handle = NULL;
  }
}

/* ---- Waits --------------------------------------------------------------- */

enum {
  kWaitStepMs = 50,  /* the longest a wait goes without looking for Ctrl-C */
  kMaxAxisCount = 32 /* the axes an AxisMask can name */
};

/* A program that has not ended: running, or held or paused on its way. */
static int ProgramRuns(TaskState state) {
  return state == TaskState_ProgramRunning || state == TaskState_ProgramFeedheld ||
         state == TaskState_ProgramPaused;
}

/* Finds the axes the controller has, and those of them whose drive is enabled. */
static int FindAxes(const Console* console, AxisMask* present, AxisMask* enabled) {
  *present = *enabled = 0;
  uint32_t count = 0;
  if (!ZeltoInformationGetAxisCount(console->handle, &count)) return 0;
  for (uint32_t axis = 0; axis < count && axis < kMaxAxisCount; ++axis) {
    double status = 0.0;
    if (!ZeltoStatusGetItem(console->handle, (uint16_t)axis, QelSimItem_DriveStatus, 0, &status)) {
      return 0;
    }
    *present |= (AxisMask)1 << axis;
    if ((uint32_t)status & (uint32_t)DriveStatus_Enabled) *enabled |= (AxisMask)1 << axis;
  }
  return 1;
}

/* Writes "axis X" or "axes X Y", with the controller's names. */
static void NameAxes(const Console* console, AxisMask axes, char* text, size_t size) {
  size_t used = (size_t)snprintf(text, size, "%s", (axes & (axes - 1)) != 0 ? "axes" : "axis");
  for (uint32_t axis = 0; axis < kMaxAxisCount && used < size; ++axis) {
    if (!(axes >> axis & 1u)) continue;
    char name[ZELTO_AXIS_NAME_SIZE];
    if (!ZeltoInformationGetAxisName(console->handle, axis, name, sizeof name)) {
      snprintf(name, sizeof name, "%u", (unsigned)axis);
    }
    used += (size_t)snprintf(text + used, size - used, " %s", name);
  }
}

/* Adds the axes named in text, separated by commas ("X,Y"), to the mask;
 * *bad receives a word that names no axis of the controller. */
static int ParseAxes(const Console* console, char* text, AxisMask* axes, const char** bad) {
  *bad = text;
  for (char* word = strtok(text, ","); word != NULL; word = strtok(NULL, ",")) {
    AxisIndex axis = 0;
    *bad = word;
    if (!ZeltoInformationGetAxisIndex(console->handle, word, &axis) || axis >= kMaxAxisCount) {
      return 0;
    }
    *axes |= (AxisMask)1 << axis;
  }
  return 1;
}

/* Waits until the motion of the axes is done, for at most limit ms of the
 * controller's time (as the library's motion wait counts it; on a virtual
 * clock the wait moves it), without limit when limit is negative. The wait
 * goes in steps of kWaitStepMs to notice Ctrl-C. */
static Outcome WaitForAxes(Console* console, AxisMask axes, double limit) {
  char names[kTextSize];
  NameAxes(console, axes, names, sizeof names);
  for (double waited = 0.0;;) {
    const double step = limit < 0.0 || limit - waited > kWaitStepMs ? kWaitStepMs : limit - waited;
    int32_t timedOut = 0;
    if (!ZeltoMotionWaitForMotionDone(console->handle, axes, WaitOption_MoveDone, (uint32_t)step,
                                      &timedOut)) {
      return kLibraryFailed;
    }
    if (!timedOut) return kSucceeded;
    waited += step;
    if (interrupted) return Fail(console, "interrupted: the motion of %s is not done", names);
    if (limit >= 0.0 && waited >= limit) {
      return Fail(console, "time-out after %.0f ms: the motion of %s is not done", limit, names);
    }
  }
}

/* Waits until the program on the task has ended (complete, stopped, or in
 * error, which is printed), for at most limit ms of the console's clock,
 * without limit when limit is negative; kInterrupted when Ctrl-C came first.
 * The controller's time passes through the motion wait of every axis: on a
 * virtual clock nothing else moves it, and in real time it sleeps as long. */
static Outcome WaitForProgram(Console* console, TaskIndex task, double limit) {
  AxisMask axes = 0, enabled = 0;
  if (!FindAxes(console, &axes, &enabled)) return kLibraryFailed;
  const double start = NowMilliseconds();
  for (;;) {
    TaskState state = TaskState_Unavailable;
    if (!ZeltoProgramGetTaskState(console->handle, task, &state)) return kLibraryFailed;
    if (state == TaskState_Error) return FailWithTaskError(console, task);
    if (!ProgramRuns(state)) return kSucceeded;
    if (interrupted) return kInterrupted;
    const double waited = NowMilliseconds() - start;
    if (limit >= 0.0 && waited >= limit) {
      return Fail(console, "time-out after %.0f ms: the program on task %u still runs", limit,
                  (unsigned)task);
    }
    const double step = limit < 0.0 || limit - waited > kWaitStepMs ? kWaitStepMs : limit - waited;
    int32_t timedOut = 0;
    if (!ZeltoMotionWaitForMotionDone(console->handle, axes, WaitOption_MoveDone, (uint32_t)step,
                                      &timedOut)) {
      return kLibraryFailed;
    }
    if (!timedOut) SleepMilliseconds(1); /* nothing moves: the program waits or computes */
  }
}

/* A word that starts with a digit: the time-out of a wait, as no axis name
 * of the command language starts so. */
static int LooksLikeNumber(const char* word) { return word[0] >= '0' && word[0] <= '9'; }

static Outcome Wait(Console* console, int argc, char** argv) {
  const int forTask = argc > 1 && strcmp(argv[1], "task") == 0;
  /* The time-out is the last word when it is a number (after the task, for a task). */
  int limitAt = forTask ? 3 : argc - 1;
  if (forTask && argc > limitAt + 1) return Fail(console, "usage: .wait %s", WAIT_USAGE);
  if (!forTask && (limitAt < 1 || !LooksLikeNumber(argv[limitAt]))) limitAt = argc;
  double limit = -1.0;
  uint32_t limitMs = 0;
  if (argc > limitAt) {
    if (!ParseUnsigned(argv[limitAt], UINT32_MAX, &limitMs)) {
      return Fail(console, "no time-out in ms: %s", argv[limitAt]);
    }
    limit = (double)limitMs;
  }
  TaskIndex task = 0;
  AxisMask axes = 0, present = 0;
  const int axisWords = forTask ? 0 : (limitAt < argc ? limitAt : argc) - 1;
  if (forTask) {
    if (!ParseTask(console, argc, argv, 2, &task)) {
      return Fail(console, "no task number: %s", argv[2]);
    }
  } else if (axisWords > 0 && !(axisWords == 1 && strcmp(argv[1], "all") == 0)) {
    for (int i = 1; i <= axisWords; ++i) {
      const char* bad = NULL;
      if (!ParseAxes(console, argv[i], &axes, &bad)) {
        return Fail(console, "no axis named %s (the controller's names, as in ENABLE)", bad);
      }
    }
    if (axes == 0) return Fail(console, "usage: .wait %s", WAIT_USAGE);
  } else {
    if (!FindAxes(console, &present, &axes)) return kLibraryFailed;
    if (axes == 0) return kSucceeded; /* no axis enabled, none can move */
  }

  InterruptHandler previous;
  CatchInterrupt(&previous);
  MessageServer servers[kTaskLimit];
  StartMessages(console, servers);
  Outcome outcome =
      forTask ? WaitForProgram(console, task, limit) : WaitForAxes(console, axes, limit);
  StopMessages(servers);
  if (outcome == kInterrupted) {
    outcome = Fail(console, "interrupted: the program on task %u still runs", (unsigned)task);
  }
  ReleaseInterrupt(&previous);
  return outcome;
}

/* At the end of a script or pipe, waits for each program a .run started that
 * still runs, rather than cut it off by disconnecting; a program that ends in
 * error fails the run. Ctrl-C during the wait, or one that already ended the
 * script, stops them instead. Messages name the .run line. Returns the failures. */
static unsigned long FinishPrograms(Console* console) {
  unsigned long failures = 0;
  InterruptHandler previous;
  CatchInterrupt(&previous);
  for (TaskIndex task = 0; task < kTaskLimit; ++task) {
    if (!(console->started >> task & 1u)) continue;
    console->lineNumber = console->runLines[task];
    TaskState state = TaskState_Unavailable;
    if (!ZeltoProgramGetTaskState(console->handle, task, &state)) {
      PrintLastError(console);
      ++failures;
      continue;
    }
    if (!ProgramRuns(state)) continue;
    if (!interrupted) {
      fflush(stdout);
      fprintf(stderr, "waiting for the program on task %u to end (Ctrl-C stops it)\n",
              (unsigned)task);
      MessageServer servers[kTaskLimit];
      StartMessages(console, servers);
      const Outcome outcome = WaitForProgram(console, task, -1.0);
      StopMessages(servers);
      if (outcome == kSucceeded) continue;
      if (outcome == kLibraryFailed) PrintLastError(console);
      if (outcome != kInterrupted) {
        ++failures;
        continue;
      }
    }
    if (ZeltoProgramStop(console->handle, task)) {
      Fail(console, "interrupted; the program on task %u is stopped", (unsigned)task);
    } else {
      PrintLastError(console);
    }
    ++failures;
  }
  ReleaseInterrupt(&previous);
  return failures;
}

static Outcome Stop(Console* console, int argc, char** argv) {
  TaskIndex task = 0;
  if (!ParseTask(console, argc, argv, 1, &task))
    return Fail(console, "no task number: %s", argv[1]);
  if (!ZeltoProgramStop(console->handle, task)) return kLibraryFailed;
  /* A stopped program is no longer one the end of the input waits for. */
  if (task < kTaskLimit) console->started &= ~((uint64_t)1 << task);
  return kSucceeded;
}

static Outcome Quit(Console* console, int argc, char** argv) {
  (void)console, (void)argc, (void)argv;
  return kQuit;
}

static const ConsoleCommand kCommands[] = {
    {"task", 0, 1, Task, "[TASK]", "show the current task, or make TASK the current task"},
    {"load", 1, 2, Load, "FILE [TASK]", "load a program file onto a task without starting it"},
    {"run", 1, 2, Run, "FILE [TASK]", "load a program file onto a task and start it"},
    {"status", 0, 2, Status, "[ITEM [AXIS or INDEX]]",
     "read a status item by name or number (no ITEM: list the names); AXIS is an axis name\n"
     "      (X), INDEX the number of the axis or task"},
    {"tasks", 0, 0, Tasks, "", "show the state of every task (* marks the current one)"},
    {"build", 0, 1, Build, "[FILE]",
     "build FILE by loading it onto the current task; show the last build's messages"},
    {"collect", 4, 4, Collect, "ITEM[,ITEM...] PERIOD_MS SAMPLES FILE.csv",
     "collect status items (ITEM or ITEM[INDEX]) every PERIOD_MS ms and write them as CSV"},
    {"stop", 0, 1, Stop, "[TASK]", "stop the program on TASK (default: the current task)"},
    {"wait", 0, kMaxArguments - 1, Wait, WAIT_USAGE,
     "wait until the motion of the axes is done: their names, X or X Y (all, or none: the\n"
     "      enabled axes); or until the program on TASK (default: the current one) ends, failing "
     "the line\n"
     "      if it ends in error; past TIMEOUT_MS a wait fails the line (no TIMEOUT_MS: no limit)"},
    {"help", 0, 0, Help, "", "show this list"},
    {"quit", 0, 0, Quit, "", "end the console (so does the end of the input)"},
};
enum { kCommandCount = sizeof kCommands / sizeof kCommands[0] };

static Outcome Help(Console* console, int argc, char** argv) {
  (void)console, (void)argc, (void)argv;
  puts("Lines are run on the current task; a line that hands back a value prints it.");
  puts("A line returns once its motion has started, but HOME returns once its axes are");
  puts("home (HOMEASYNC does not wait); .wait waits for the rest.");
  puts("Lines starting with ' or // are comments. Console commands (. or : first):");
  for (int i = 0; i < kCommandCount; ++i) {
    printf("  .%s %s\n      %s\n", kCommands[i].name, kCommands[i].usage, kCommands[i].help);
  }
  puts("A script or pipe that ends waits for the programs its .run lines started that still");
  puts("run; Ctrl-C while it waits stops them.");
  return kSucceeded;
}

static Outcome RunConsoleCommand(Console* console, char* text) {
  char* words[kMaxArguments];
  const int count = SplitWords(text, words, kMaxArguments);
  if (count <= 0) {
    return Fail(console, count == 0 ? "a console command needs a name (.help lists them)"
                                    : "too many words or an open quote");
  }
  for (int i = 0; i < kCommandCount; ++i) {
    const ConsoleCommand* command = &kCommands[i];
    if (strcmp(words[0], command->name) != 0) continue;
    if (count - 1 < command->minArguments || count - 1 > command->maxArguments) {
      return Fail(console, "usage: .%s %s", command->name, command->usage);
    }
    return command->run(console, count, words);
  }
  return Fail(console, "no console command .%s (.help lists them)", words[0]);
}

/* ---- Lines --------------------------------------------------------------- */

/* Runs one line of input, its end already removed. */
static Outcome RunLine(Console* console, char* line) {
  while (*line == ' ' || *line == '\t') ++line;
  size_t length = strlen(line);
  while (length > 0 && (line[length - 1] == ' ' || line[length - 1] == '\t')) line[--length] = '\0';
  if (length == 0 || line[0] == '\'' || strncmp(line, "//", 2) == 0) return kSucceeded;
  if (line[0] == '.' || line[0] == ':') return RunConsoleCommand(console, line + 1);

  double value = 0.0;
  if (ZeltoCommandExecute(console->handle, console->task, line, &value)) {
    PrintValue(value);
    return kSucceeded;
  }
  /* Asked for a value, the library reports a line that ran but handed back none this way. */
  if (ZeltoGetLastError() == ZELTO_ERROR(InvalidLibraryArgument, ReturnValueExpected)) {
    return kSucceeded;
  }
  return kLibraryFailed;
}

typedef struct Input {
  FILE* file;
  int edited; /* read through libedit */
  char historyPath[kTextSize];
} Input;

/* Reads the next line without its end into line; 0 at the end of the input.
 * A line too long for the buffer is skipped and reported as empty with *tooLong set. */
static int ReadLine(Input* input, const Console* console, char* line, int* tooLong) {
  char prompt[32] = "";
  if (console->interactive && !console->quiet) {
    snprintf(prompt, sizeof prompt, "zelto[%u]> ", (unsigned)console->task);
  }
  *tooLong = 0;
#if defined(ZELTO_CONSOLE_EDITLINE)
  if (input->edited) {
    char* read = readline(prompt);
    if (read == NULL) return 0;
    if (strlen(read) >= kLineSize - 1) {
      *tooLong = 1;
      line[0] = '\0';
    } else {
      strcpy(line, read);
    }
    if (read[strspn(read, " \t")] != '\0') {
      add_history(read);
      if (input->historyPath[0] != '\0') write_history(input->historyPath);
    }
    free(read);
    return 1;
  }
#endif
  if (prompt[0] != '\0') {
    fputs(prompt, stdout);
    fflush(stdout);
  }
  if (fgets(line, kLineSize, input->file) == NULL) return 0;
  size_t length = strlen(line);
  if (length > 0 && line[length - 1] == '\n') {
    line[--length] = '\0';
  } else if (!feof(input->file)) {
    int c;
    while ((c = fgetc(input->file)) != EOF && c != '\n') {
    }
    *tooLong = 1;
    line[0] = '\0';
  }
  if (length > 0 && line[length - 1] == '\r') line[--length] = '\0';
  return 1;
}

static void OpenEditing(Input* input) {
#if defined(ZELTO_CONSOLE_EDITLINE)
  const char* home = getenv("HOME");
  input->edited = 1;
  input->historyPath[0] = '\0';
  if (home != NULL && home[0] != '\0') {
    snprintf(input->historyPath, sizeof input->historyPath, "%s/.zelto_console_history", home);
  }
  using_history();
  stifle_history(1000);
  if (input->historyPath[0] != '\0') read_history(input->historyPath);
#else
  (void)input;
#endif
}

/* Sets a variable the simulated controller reads when the console connects:
 * ZELTO_SIM_VIEW for its live view, ZELTO_SIM_CONTROLLER for a controller process. */
static int SetSimulatorVariable(const char* name, const char* value) {
#ifdef _WIN32
  return _putenv_s(name, value) == 0;
#else
  return setenv(name, value, 1) == 0;
#endif
}

static void PrintUsage(FILE* out, const char* program) {
  fprintf(out,
          "usage: %s [-q] [-e] [-t TASK] [-f FILE] [--view [ADDRESS]] [--controller ADDRESS]\n"
          "  -f FILE  read lines from FILE instead of standard input\n"
          "  -t TASK  run lines on TASK at first (default 1)\n"
          "  -e       stop at the first line that fails (files and pipes)\n"
          "  -q       no banner, prompt or confirmations\n"
          "  -h       show this help (also --help)\n"
          "  --view [ADDRESS]\n"
          "           watch the simulated controller live in a browser, at ADDRESS\n"
          "           (a port, 127.0.0.1:PORT or [::1]:PORT; default 8765)\n"
          "  --controller ADDRESS\n"
          "           use the controller process zelto-simd listening at ADDRESS\n"
          "           (unix:PATH or 127.0.0.1:PORT), as ZELTO_SIM_CONTROLLER does\n",
          program);
}

/* Names what was wrong with the command line, shows the usage and returns the exit status 2. */
static int UsageError(const char* program, const char* format, const char* word) {
  fputs("zelto-console: ", stderr);
  fprintf(stderr, format, word);
  fputc('\n', stderr);
  PrintUsage(stderr, program);
  return 2;
}

int main(int argc, char** argv) {
  Console console = {NULL, 1, 0, 0, "stdin", 0, 0, {0}};
  InitLock(&outputLock);
  Input input = {stdin, 0, ""};
  const char* scriptPath = NULL;
  int stopAtFailure = 0;
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "-q") == 0) {
      console.quiet = 1;
    } else if (strcmp(argv[i], "-e") == 0) {
      stopAtFailure = 1;
    } else if (strcmp(argv[i], "-h") == 0 || strcmp(argv[i], "--help") == 0) {
      PrintUsage(stdout, argv[0]);
      return 0;
    } else if (strcmp(argv[i], "-f") == 0 || strcmp(argv[i], "-t") == 0) {
      if (i + 1 == argc) return UsageError(argv[0], "option \"%s\" needs a value", argv[i]);
      if (argv[i][1] == 'f') {
        scriptPath = argv[++i];
      } else if (!ParseUnsigned(argv[++i], UINT32_MAX, &console.task)) {
        return UsageError(argv[0], "no task number: %s", argv[i]);
      }
    } else if (strcmp(argv[i], "--view") == 0) {
      /* The simulated controller reads it when the console connects. */
      const char* address = i + 1 < argc && argv[i + 1][0] != '-' ? argv[++i] : "8765";
      if (!SetSimulatorVariable("ZELTO_SIM_VIEW", address))
        return UsageError(argv[0], "cannot set the view address %s", address);
    } else if (strcmp(argv[i], "--controller") == 0) {
      if (i + 1 == argc) return UsageError(argv[0], "option \"%s\" needs a value", argv[i]);
      if (!SetSimulatorVariable("ZELTO_SIM_CONTROLLER", argv[++i]))
        return UsageError(argv[0], "cannot set the controller address %s", argv[i]);
    } else if (argv[i][0] == '-') {
      return UsageError(argv[0], "unknown option \"%s\"", argv[i]);
    } else {
      return UsageError(argv[0], "unexpected argument \"%s\" (-f reads a file)", argv[i]);
    }
  }
  if (scriptPath != NULL) {
    input.file = fopen(scriptPath, "r");
    if (input.file == NULL) {
      fprintf(stderr, "zelto-console: cannot read %s: %s\n", scriptPath, strerror(errno));
      return 2;
    }
    console.source = scriptPath;
  } else {
    console.interactive = StandardInputIsTerminal();
  }

  if (!ZeltoConnect(&console.handle)) {
    char text[kTextSize];
    ZeltoGetLastErrorString(text, sizeof text);
    fprintf(stderr, "zelto-console: cannot connect: %s\n", text);
    return 2;
  }
  TaskState state;
  if (!ZeltoProgramGetTaskState(console.handle, console.task, &state)) {
    PrintLastError(&console);
    ZeltoDisconnect(console.handle);
    return 2;
  }
  if (!console.quiet) {
    LibraryVersion version;
    ZeltoInformationGetLibraryVersion(&version);
    printf("zelto-console, library %d.%d.%d.%d; .help lists the console commands\n",
           (int)version.Major, (int)version.Minor, (int)version.Patch, (int)version.Build);
  }
  if (console.interactive) OpenEditing(&input);

  char line[kLineSize];
  int tooLong = 0;
  unsigned long failures = 0;
  int quit = 0;
  while (!quit && ReadLine(&input, &console, line, &tooLong)) {
    ++console.lineNumber;
    const Outcome outcome = tooLong
                                ? Fail(&console, "a line longer than %d characters", kLineSize - 2)
                                : RunLine(&console, line);
    quit = outcome == kQuit;
    if (outcome == kLibraryFailed) PrintLastError(&console);
    fflush(stdout);
    if ((outcome == kFailed || outcome == kLibraryFailed) && !console.interactive) {
      ++failures;
      /* Ctrl-C during a wait ends a script, as it would anywhere else. */
      if (stopAtFailure || interrupted) break;
    }
    interrupted = 0;
  }
  if (!console.interactive) failures += FinishPrograms(&console);
  /* At the end of a terminal's input the cursor is still on the prompt. */
  if (!quit && console.interactive && !console.quiet) putchar('\n');

  if (input.file != stdin) fclose(input.file);
  if (!ZeltoDisconnect(console.handle)) {
    PrintLastError(&console);
    return 2;
  }
  return failures > 0 ? 1 : 0;
}
