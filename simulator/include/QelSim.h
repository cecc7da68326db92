/* Test controls of the simulated controller. These are exported by the
 * stand-in libraries only; the host library never calls them. Every control
 * is thread-safe. */
#ifndef QEL_SIM_H
#define QEL_SIM_H

#include "QelPlatform.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Controls of the simulated controller (ZeltoSys64 / ZeltoSys) ----- */

/* Brings the simulated controller back to its start state: not initialised,
 * default axes and tasks, empty journal, no faults, no presets, every I/O point
 * and Modbus register 0. Open
 * connections stay open. */
QEL_API void QelSimReset(void);

/* Number of platform calls recorded since the journal was last emptied (it
 * stops at 4294967295). The journal keeps only the most recent of them (see
 * QelSimJournalWindow); entries keep their index as newer ones arrive. */
QEL_API uint32_t QelSimJournalCount(void);
/* How many of the most recent calls the journal keeps: 16384 at start, or the
 * number in the environment variable ZELTO_SIM_JOURNAL (1 to 1048576). Their
 * texts share 160 bytes a call of the window: when longer ones need the room,
 * fewer calls are kept, and one call's texts beyond the whole room are cut. */
QEL_API uint32_t QelSimJournalWindow(void);
/* Keeps the most recent `calls` calls from now on (0 is taken as 1, more than
 * 1048576 as 1048576), and the newest of those already held; kept over
 * QelSimReset. */
QEL_API void QelSimSetJournalWindow(uint32_t calls);
/* Writes entry index as "Function(arg, arg, ...)"; 0 when index or size is out
 * of range or the entry has left the journal's window. */
QEL_API int32_t QelSimJournalEntry(uint32_t index, char* buffer, uint32_t size);
/* Writes the exact text argument of entry index (empty when it has none). A
 * password check (a line whose first word is CHECKPASSWORD) is never kept in the
 * clear: it reads as "CHECKPASSWORD <hidden>". */
QEL_API int32_t QelSimJournalText(uint32_t index, char* buffer, uint32_t size);
/* 1 when the text argument of entry index was exactly expected, else 0; works for
 * password checks too, without revealing them. */
QEL_API int32_t QelSimJournalTextEquals(uint32_t index, const char* expected);
/* Number of command lines (QelTaskProgramSendCommand calls) recorded since the
 * journal was last emptied, whether or not they are still in its window. */
QEL_API uint64_t QelSimJournalCommandCount(void);
/* Empties the journal. */
QEL_API void QelSimJournalClear(void);

/* Makes the named platform function (one QelPlatform.h declares) return error
 * instead of doing its work: for the next `times` calls, or for every call when
 * times is 0, until cleared; error 0 removes its fault. 1, or 0 and nothing
 * changes for a name that is no platform function (or null). */
QEL_API int32_t QelSimFail(const char* function, uint64_t error, uint32_t times);
/* The call that becomes journal entry index fails once with error, whatever its function (0 removes
 * it). */
QEL_API void QelSimFailEntry(uint32_t index, uint64_t error);
/* Removes every fault set with QelSimFail. */
QEL_API void QelSimClearFaults(void);

/* Sets whether the controller counts as initialised. */
QEL_API void QelSimSetInitialized(int32_t initialized);
/* The next command hands back (hasResult, value) instead of its own outcome. */
QEL_API void QelSimPresetCommandResult(uint32_t hasResult, double value);
/* Sets the error a task holds (status items 79 and 152). */
QEL_API void QelSimSetTaskError(uint32_t task, double code, double location);
/* Sets how many axes the controller has (at most 32). */
QEL_API void QelSimSetAxisCount(uint32_t count);
/* Renames an axis. */
QEL_API void QelSimSetAxisName(uint32_t axis, const char* name);
/* Sets the value the controller holds for an I/O point or Modbus register,
 * named as commands name it: "$AI[0].X", "$WI[1].Y", "$DI[2].Z" (inputs, which
 * commands cannot write), "$AO[..]", "$WO[..]", "$DO[..]", or
 * "MODBUSREGINT16(0, MASTERINPUTWORDS, 3)" and the INT32, SINGLE, DOUBLE and BIT
 * forms, with a unit number or an axis name first. Every value starts at 0.
 * Returns 1, or 0 when the text names no such point. */
QEL_API int32_t QelSimSetValue(const char* reference, double value);
/* Wires an input to an output, both named as for QelSimSetValue ("$DI[0].Y",
 * "$DO[3].X"): from then on the input reads what the output holds (an analog
 * output that tracks its axis included), as if a cable joined them; a null or
 * empty output removes the input's wire, and QelSimReset removes every wire.
 * Returns 1, or 0 when input names no input or output no output. */
QEL_API int32_t QelSimWireInput(const char* input, const char* output);
/* Places an empty program named name under an added-program number (0 to 99),
 * replacing whatever was there, as if a file of that name had been added.
 * Names of any length are kept; one of 524 characters or more fills its field
 * in QelSysProgramGetInfoFromNumber without a terminator. Returns 1, or 0 for a
 * number above 99 or a null name. */
QEL_API int32_t QelSimAddProgram(uint32_t number, const char* name);
/* Number of tasks the controller has. */
QEL_API uint32_t QelSimTaskCount(void);
/* Number of connections currently open. */
QEL_API uint32_t QelSimOpenConnections(void);

/* ---- Callbacks --------------------------------------------------------- */

/* One argument of a callback that a test raises: a string when text is not
 * null, else the number. */
typedef struct QelSimCallbackArg {
  double number;
  const char* text;
} QelSimCallbackArg;
/* Raises callback number on task as a program would, and returns at once: the
 * task then waits for the reply (status word bit 12) until
 * QelSimCallbackTakeReply collects it. 1, or 0 for a bad task, a task that
 * already waits, or count over 32. */
QEL_API int32_t QelSimCallbackRaise(uint32_t task, uint32_t number, uint32_t count,
                                    const QelSimCallbackArg* args);
/* The reply a host gave to the callback raised on task. */
typedef struct QelSimCallbackReply {
  int32_t kind; /* 0 void, 1 double, 2 string */
  double value;
  char text[1024];
  QelErrorValue error;
  double extra;
  uint64_t reserved;
} QelSimCallbackReply;
/* Waits at most timeout milliseconds for the reply to the test's callback on
 * task and takes it; 1 with reply filled, 0 when none came in time. */
QEL_API int32_t QelSimCallbackTakeReply(uint32_t task, int32_t timeout, QelSimCallbackReply* reply);
/* Waits at most timeout milliseconds until a QelCallbackWait has returned the
 * callback raised on task to the host; 1 when it has. */
QEL_API int32_t QelSimCallbackAwaitTaken(uint32_t task, int32_t timeout);

/* ---- Parameters and data collection (ZeltoSys64 / ZeltoSys) ----------- */

/* Writes a live numeric parameter as it stands, without the range check of
 * QelParmSetValue (a controller that reports odd values). 1, or 0 when there
 * is no such parameter. */
QEL_API int32_t QelSimSetParameter(int32_t type, uint32_t index, uint32_t number, double value);
/* The controller's clock in milliseconds from 0 at start (and at QelSimReset). */
QEL_API double QelSimControllerTime(void);
/* Lets milliseconds of controller time pass at once (the virtual clock, or a jump
 * of the real one); motion, programs and data collection go on on the way. */
QEL_API void QelSimAdvanceTime(double milliseconds);
/* Runs the clock in real time that many times faster (1: real time), or virtual
 * with 0, keeping the time reached; the start value comes from ZELTO_SIM_SPEED. */
QEL_API void QelSimSetSpeed(double factor);
/* On the virtual clock, how far each getDataCollectionStatus call moves it (1 ms
 * at start; 0 stops it). */
QEL_API void QelSimSetPollStep(double milliseconds);

/* ---- Utilities library (QelUtilities64 / QelUtilities) ----------------- */

/* Hooks through which the utilities report their calls to the system
 * library's journal; installed by the system library when it loads. */
typedef struct QelSimUtilitiesHooks {
  /* Records a call in the journal and returns a fault to report, or 0. */
  QelErrorValue (*enter)(const char* function, const char* arguments, const char* text);
} QelSimUtilitiesHooks;
QEL_UTIL_API void QelSimUtilitiesInstallHooks(const QelSimUtilitiesHooks* hooks);

/* One live parameter value handed to a parameter file. */
typedef struct QelSimParameterValue {
  int32_t type;
  uint32_t index;
  uint32_t number;
  double value;
  const char* text; /* null for a numeric parameter */
} QelSimParameterValue;
/* Stores values and an axis mask in an open parameter file, for the system
 * library's retrieval from the controller; not journaled. */
QEL_UTIL_API QelErrorValue QelSimParameterFileImport(QelParameterFileHandle file, uint32_t axisMask,
                                                     uint32_t count,
                                                     const QelSimParameterValue* values);
/* The next file the utilities write stops after afterBytes bytes and fails,
 * as on a full disk. */
QEL_UTIL_API void QelSimUtilitiesFailWrite(uint32_t afterBytes);

/* ---- Compiler instances (ZeltoCmplr64 / ZeltoCmplr), for the system
 *      library's own use ------------------------------------------------- */

/* Hooks through which the compiler reports to the controller it belongs to. */
typedef struct QelSimCompilerHooks {
  /* Records a call in the controller's journal and returns a fault to report, or 0. */
  QelErrorValue (*enter)(const char* function, const char* arguments, const char* text);
  /* Writes the controller's name of axis into name; nonzero error when it has no such axis. */
  QelErrorValue (*axisName)(uint32_t axis, char* name, uint32_t size);
  /* Keeps the detail of an error the compiler reports (a build's first error
   * and its line) for the controller's message of that error. */
  void (*raise)(QelErrorValue error, const char* detail);
} QelSimCompilerHooks;

QEL_CMPLR_API QelCompilerHandle QelSimCompilerCreate(const QelSimCompilerHooks* hooks);
QEL_CMPLR_API void QelSimCompilerDestroy(QelCompilerHandle compiler);
/* Compiles a program file for the system library (which runs or loads it)
 * exactly as QelCompilerCompileFile does, without a journal entry: its
 * variables and messages become the instance's last build. */
QEL_CMPLR_API QelErrorValue QelSimCompilerBuild(QelCompilerHandle compiler, const char* path);

#ifdef __cplusplus
}
#endif

#endif /* QEL_SIM_H */
