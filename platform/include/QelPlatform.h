/* Declarations of the controller's outside libraries as the host library uses
 * them: the system and communication library (ZeltoSys64 / ZeltoSys), the
 * command-language compiler (ZeltoCmplr64 / ZeltoCmplr) and the
 * machine-configuration and parameter-file utilities (QelUtilities64 /
 * QelUtilities). The core links against these by name; the simulated
 * controller under platform/ implements them.
 *
 * Every name here (functions, types, export macros and library files) is the
 * one the controller's own libraries use, so their odd spellings stay as they
 * are: prefixes Qel, qel (qelPtr...) and Util, and none at all for the data
 * collection calls (getDataCollectionStatus ...); QEL_CMPLR_API beside
 * QelCompiler... and QelParm... beside QelParameterFile...; library files
 * named ZeltoSys and ZeltoCmplr beside QelUtilities. */
#ifndef QEL_PLATFORM_H
#define QEL_PLATFORM_H

#include <stdint.h>

#if defined(_WIN32)
#define QEL_EXPORT __declspec(dllexport)
#define QEL_IMPORT __declspec(dllimport)
#else
#define QEL_EXPORT __attribute__((visibility("default")))
#define QEL_IMPORT
#endif
#if defined(QEL_BUILDING_SYS)
#define QEL_API QEL_EXPORT
#else
#define QEL_API QEL_IMPORT
#endif
#if defined(QEL_BUILDING_CMPLR)
#define QEL_CMPLR_API QEL_EXPORT
#else
#define QEL_CMPLR_API QEL_IMPORT
#endif
#if defined(QEL_BUILDING_UTIL)
#define QEL_UTIL_API QEL_EXPORT
#else
#define QEL_UTIL_API QEL_IMPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef uint64_t QelErrorValue;
typedef struct QelController* QelHandle;
typedef struct QelCompiler* QelCompilerHandle;

/* Record filled by QelSysServerIsInitialized; the word at byte 16 is nonzero
 * once the controller has been initialised. */
typedef struct QelServerInitState {
  uint32_t Reserved0[4];
  uint32_t Initialized;
  uint32_t Reserved1;
} QelServerInitState;

/* Description of one added program, filled by QelSysProgramGetInfoFromNumber:
 * the tasks the program is associated with (bit t for task t) and its name,
 * empty when no program occupies the number. A name that fills the whole
 * field has no terminator. */
typedef struct QelProgramInfo {
  uint32_t AssociatedTasks; /* offset 0 */
  uint32_t LineCount;       /* executable lines */
  uint32_t VariableSlots;   /* elements of its program variables */
  uint8_t Reserved[408];
  char Name[524]; /* offset 420 */
} QelProgramInfo; /* 944 bytes */

/* A variable as the compiler parsed it (QelCompilerParseVariableInfo), read and
 * written through the qelPtr functions: byte 0 the kind (0: not recognised,
 * 1 global number, 2 global string, 3 task number, 4 task string, 10 program
 * variable), byte 1 18 and byte 4 40 once a program variable has been resolved
 * to its slot, byte 2 the task, bytes 6-9 the element index (little-endian);
 * the other bytes are the compiler's. */
typedef struct QelVariablePointer {
  uint8_t Bytes[32];
} QelVariablePointer;

/* One message of the last build, filled by QelCompilerErrGetData. */
typedef struct QelCompilerMessageData {
  QelErrorValue Error;    /* offset 0; QelErrGetSeverity gives its kind */
  uint32_t Column;        /* offset 8 */
  uint32_t Line;          /* offset 12; 0 for the file as a whole */
  uint32_t Index;         /* offset 16: the message's place in the list */
  uint32_t Reserved;      /* offset 20 */
  char FilePath[264];     /* offset 24; cut to 263 characters */
} QelCompilerMessageData; /* 288 bytes */

/* ---- System library: connection ---------------------------------------- */
QEL_API QelErrorValue QelSysConnect(QelHandle* handle, uint32_t options);
QEL_API QelErrorValue QelSysDisconnect(QelHandle handle);
QEL_API QelErrorValue QelSysServerIsInitialized(QelHandle handle, QelServerInitState* state);
QEL_API QelErrorValue QelSysInitialize(QelHandle handle, uint32_t mode, uint32_t wait,
                                       uint32_t* scratch1, uint32_t* scratch2, uint32_t flags);
QEL_API QelErrorValue QelSysIsSystemInitialized(uint32_t* notInitialized);
QEL_API QelErrorValue QelSysGetStoredCompilerHandle(QelHandle handle, QelCompilerHandle* compiler);
/* Writes the number of axes the controller has (axis indexes 0 to count - 1). */
QEL_API QelErrorValue QelSysGetAxisCount(QelHandle handle, uint32_t* count);

/* ---- System library: commands and motion ------------------------------- */
QEL_API QelErrorValue QelTaskProgramSendCommand(QelHandle handle, uint32_t task,
                                                const char* command, double* result,
                                                uint32_t* hasResult);
QEL_API QelErrorValue QelMoveMAbort(QelHandle handle, uint32_t axes);
QEL_API QelErrorValue QelMoveMWaitDone(QelHandle handle, uint32_t axes, uint32_t timeout,
                                       uint32_t waitOption);

/* ---- System library: programs and tasks -------------------------------- */
/* mode 0 runs the file, 1 runs it buffered. */
QEL_API QelErrorValue QelTaskProgramRunFile(QelHandle handle, uint32_t task, const char* path,
                                            uint32_t mode);
QEL_API QelErrorValue QelTaskProgramLoadFile(QelHandle handle, uint32_t task, const char* path);
/* program: the number of an added program. */
QEL_API QelErrorValue QelTaskProgramAssociate(QelHandle handle, uint32_t task, uintptr_t program);
QEL_API QelErrorValue QelProgramAddFile(QelHandle handle, const char* path);
QEL_API QelErrorValue QelSysProgramFree(QelHandle handle, uintptr_t program);
QEL_API QelErrorValue QelSysProgramGetInfoFromNumber(QelHandle handle, uint32_t number,
                                                     QelProgramInfo* info);
/* mode -1 runs from the current line, 1 steps into, 2 steps over. */
QEL_API QelErrorValue QelTaskProgramExecute(QelHandle handle, uint32_t task, int32_t mode);
QEL_API QelErrorValue QelTaskProgramStop(QelHandle handle, uint32_t task);
QEL_API QelErrorValue QelTaskProgramStopWait(QelHandle handle, uint32_t task, uint32_t timeout);
QEL_API QelErrorValue QelTaskProgramPause(QelHandle handle, uint32_t task);
QEL_API QelErrorValue QelTaskProgramPauseWait(QelHandle handle, uint32_t task, uint32_t timeout);
QEL_API QelErrorValue QelTaskSetRetraceMode(QelHandle handle, uint32_t task, int32_t on);
QEL_API QelErrorValue QelMoveFeedhold(QelHandle handle, uint32_t task);
QEL_API QelErrorValue QelMoveRelease(QelHandle handle, uint32_t task);
QEL_API QelErrorValue QelTaskProgramSetLineUser(QelHandle handle, uint32_t task, uint32_t line);
QEL_API QelErrorValue QelTaskProgramSetQueueMode(QelHandle handle, uint32_t task, uint32_t on,
                                                 uint32_t size);
QEL_API QelErrorValue QelTaskGetTaskState(QelHandle handle, uint32_t task, uint32_t* state);
QEL_API QelErrorValue QelTaskGetTaskStateName(QelHandle handle, uint32_t state, char* buffer,
                                              uint32_t size);
/* Status of the task's current program. Any output pointer may be null; a
 * null buffer is not written. */
QEL_API QelErrorValue QelProgramGetStatusEx(QelHandle handle, QelCompilerHandle compiler,
                                            uint32_t task, uint32_t* state, uint32_t* line,
                                            uint32_t* lineCount, uint32_t* program,
                                            uint32_t* statusWord, uint32_t* queueSize,
                                            uint32_t* variableSlots, char* name, uint32_t nameSize,
                                            char* file, uint32_t fileSize, char* label,
                                            uint32_t labelSize, uint32_t options);

/* ---- System library: variables ----------------------------------------- */
QEL_API QelErrorValue QelVarGlobalGetDouble(QelHandle handle, uint32_t index, double* value);
QEL_API QelErrorValue QelVarGlobalGetDoubleArray(QelHandle handle, uint32_t first, double* values,
                                                 uint32_t count);
QEL_API QelErrorValue QelVarGlobalGetString(QelHandle handle, uint32_t index, char* buffer,
                                            uint32_t size);
QEL_API QelErrorValue QelVarGlobalSetDouble(QelHandle handle, uint32_t index, double value);
QEL_API QelErrorValue QelVarGlobalSetDoubleArray(QelHandle handle, uint32_t first,
                                                 const double* values, uint32_t count);
QEL_API QelErrorValue QelVarGlobalSetString(QelHandle handle, uint32_t index, const char* text);
QEL_API QelErrorValue QelVarTaskGetDouble(QelHandle handle, uint32_t task, uint32_t index,
                                          double* value);
QEL_API QelErrorValue QelVarTaskGetDoubleArray(QelHandle handle, uint32_t task, uint32_t first,
                                               double* values, uint32_t count);
QEL_API QelErrorValue QelVarTaskGetString(QelHandle handle, uint32_t task, uint32_t index,
                                          char* buffer, uint32_t size);
QEL_API QelErrorValue QelVarTaskSetDouble(QelHandle handle, uint32_t task, uint32_t index,
                                          double value);
QEL_API QelErrorValue QelVarTaskSetDoubleArray(QelHandle handle, uint32_t task, uint32_t first,
                                               const double* values, uint32_t count);
QEL_API QelErrorValue QelVarTaskSetString(QelHandle handle, uint32_t task, uint32_t index,
                                          const char* text);
QEL_API QelErrorValue qelPtrDblGetValue(QelHandle handle, const QelVariablePointer* pointer,
                                        double* value);
QEL_API QelErrorValue qelPtrDblSetValue(QelHandle handle, const QelVariablePointer* pointer,
                                        double value);
QEL_API QelErrorValue qelPtrStrGetValueBuffer(QelHandle handle, const QelVariablePointer* pointer,
                                              char* buffer, uint32_t size);
QEL_API QelErrorValue qelPtrStrSetValue(QelHandle handle, const QelVariablePointer* pointer,
                                        const char* text);

/* ---- System library: status and errors --------------------------------- */
/* Callbacks: a controller program raises a numbered callback on its task and
 * waits until the host replies. Registration is per connection, task and
 * callback number. QelCallbackWait returns the next raised callback that the
 * connection registered (timeout in milliseconds, -1 without limit);
 * QelCallbackWaitCancel ends the connection's waits with
 * ZELTO_ERROR(LibraryCallbackError, CallbackWaitCancel).
 * QelCallbackArgsMakeString formats the callback that QelCallbackWait last
 * returned to the calling thread on that connection. */
QEL_API QelErrorValue QelCallbackRegister(QelHandle handle, uint32_t task, uint32_t number);
QEL_API QelErrorValue QelCallbackUnregister(QelHandle handle, uint32_t task, uint32_t number);
QEL_API QelErrorValue QelCallbackWait(QelHandle handle, int32_t* task, uint32_t* number,
                                      int32_t timeout);
QEL_API QelErrorValue QelCallbackWaitCancel(QelHandle handle);
QEL_API QelErrorValue QelCallbackArgsGetCount(QelHandle handle, uint32_t task, uint32_t* count);
QEL_API QelErrorValue QelCallbackArgsGetType(QelHandle handle, uint32_t task, uint32_t index,
                                             int32_t* type);
QEL_API QelErrorValue QelCallbackArgsGetInteger(QelHandle handle, uint32_t task, uint32_t index,
                                                int32_t* value);
QEL_API QelErrorValue QelCallbackArgsGetDouble(QelHandle handle, uint32_t task, uint32_t index,
                                               double* value);
QEL_API QelErrorValue QelCallbackArgsGetString(QelHandle handle, uint32_t task, uint32_t index,
                                               char* buffer, uint32_t size);
QEL_API QelErrorValue QelCallbackArgsMakeString(QelHandle handle, uint32_t first, char* buffer,
                                                uint32_t size, int32_t option);
QEL_API QelErrorValue QelCallbackReturnVoid(QelHandle handle, uint32_t task, QelErrorValue error,
                                            double extra, uint64_t reserved);
QEL_API QelErrorValue QelCallbackReturnDouble(QelHandle handle, uint32_t task, double value,
                                              QelErrorValue error, double extra, uint64_t reserved);
QEL_API QelErrorValue QelCallbackReturnString(QelHandle handle, uint32_t task, const char* value,
                                              QelErrorValue error, double extra, uint64_t reserved);

QEL_API QelErrorValue QelStatusGetItems(QelHandle handle, uint32_t count, const uint16_t* indices,
                                        const uint16_t* items, const uint32_t* arguments,
                                        double* values);
QEL_API QelErrorValue QelNewErrGetMessage(QelErrorValue error, uint32_t options, char* buffer,
                                          uint32_t size, void* reserved);
QEL_API int32_t QelErrGetSeverity(QelErrorValue error);

/* ---- Runtime services: parameters, data collection, utilities ---------- */

/* Handles of the utilities library (QelUtilities64 / QelUtilities). */
typedef struct QelParameterFile* QelParameterFileHandle;
typedef struct QelMachineConfiguration* QelMachineConfigurationHandle;

/* One signal of a data collection configuration, as the system library takes
 * an array of them. */
typedef struct QelDataCollectionSignal {
  uint32_t Argument;
  uint16_t Item;
  uint16_t Index;
} QelDataCollectionSignal;

/* Record filled by getDataCollectionStatus. */
typedef struct QelDataCollectionStatusRecord {
  uint32_t Allocated;
  uint32_t Collected;
  uint32_t Retrieved;
  uint32_t Reserved0;
  uint32_t Flags;
  uint32_t Reserved1;
} QelDataCollectionStatusRecord;

/* A program automation entry as the utilities library keeps it. */
typedef struct QelProgramAutomationEntry {
  uint32_t Mode; /* a ProgramAutomationMode value */
  uint32_t Task;
  char FileName[260];
} QelProgramAutomationEntry;

/* System library: live parameters. type is bits 24-31 of a parameter
 * identifier (arithmetic shift), number bits 0-23. */
QEL_API QelErrorValue QelParmGetValue(QelHandle handle, int32_t type, uint32_t index,
                                      uint32_t number, double* value);
QEL_API QelErrorValue QelParmGetValueString(QelHandle handle, int32_t type, uint32_t index,
                                            uint32_t number, char* buffer, uint32_t size);
QEL_API QelErrorValue QelParmSetValue(QelHandle handle, int32_t type, uint32_t index,
                                      uint32_t number, double value);
QEL_API QelErrorValue QelParmSetValueString(QelHandle handle, int32_t type, uint32_t index,
                                            uint32_t number, const char* text, uint32_t length);
QEL_API QelErrorValue QelParmFileRetrieveFromController(QelHandle handle,
                                                        QelParameterFileHandle destination,
                                                        int32_t types);

/* System library: data collection. */
QEL_API QelErrorValue getCollectionRate(double period, uint16_t* first, uint16_t* second);
QEL_API QelErrorValue setDataCollectionConfiguration(
    QelHandle handle, const QelDataCollectionSignal* signals, uint16_t signalCount,
    uint32_t sampleCount, uint16_t rate1, uint16_t rate2, uint16_t triggerCondition,
    uint16_t triggerItem, uint16_t triggerIndex, uint32_t triggerArgument);
QEL_API QelErrorValue setDataCollectionTriggerMode(QelHandle handle, uint32_t mode);
QEL_API QelErrorValue dataCollectionHalt(QelHandle handle);
QEL_API QelErrorValue getDataCollectionStatus(QelHandle handle,
                                              QelDataCollectionStatusRecord* status);
QEL_API QelErrorValue getDataSamples(QelHandle handle, uint32_t first, uint32_t count,
                                     double* samples);
QEL_API QelErrorValue getQueueSamples(QelHandle handle, uint32_t count, double* samples);

/* Utilities library: parameter files. */
QEL_UTIL_API QelErrorValue QelParameterFileGetDefaults(QelParameterFileHandle* file);
QEL_UTIL_API QelErrorValue QelParameterFileOpen(const char* fileName, QelParameterFileHandle* file);
QEL_UTIL_API QelErrorValue QelParameterFileClose(QelParameterFileHandle file);
QEL_UTIL_API QelErrorValue QelParameterFileSave(QelParameterFileHandle file, const char* fileName);
QEL_UTIL_API QelErrorValue QelParameterFileGetValue(QelParameterFileHandle file, int32_t identifier,
                                                    uint32_t index, double* value);
QEL_UTIL_API QelErrorValue QelParameterFileGetValueString(QelParameterFileHandle file,
                                                          int32_t identifier, uint32_t index,
                                                          char* buffer, uint32_t size);
QEL_UTIL_API QelErrorValue QelParameterFileSetValue(QelParameterFileHandle file, int32_t identifier,
                                                    uint32_t index, double value);
QEL_UTIL_API QelErrorValue QelParameterFileSetValueString(QelParameterFileHandle file,
                                                          int32_t identifier, uint32_t index,
                                                          const char* text);
QEL_UTIL_API QelErrorValue QelParameterFileGetData(QelParameterFileHandle file, const char* key,
                                                   char* buffer, uint32_t size);
QEL_UTIL_API QelErrorValue QelParameterFileSetData(QelParameterFileHandle file, const char* text);
QEL_UTIL_API QelErrorValue QelParameterFileGetAxisMask(QelParameterFileHandle file, uint32_t* mask);
QEL_UTIL_API QelErrorValue QelParameterFileSetAxisMask(QelParameterFileHandle file, uint32_t mask);

/* Utilities library: machine configuration. */
QEL_UTIL_API QelErrorValue UtilMachineConfOpen(QelMachineConfigurationHandle* handle,
                                               uint32_t flags);
QEL_UTIL_API QelErrorValue UtilMachineConfSave(QelMachineConfigurationHandle handle);
QEL_UTIL_API QelErrorValue UtilMachineConfClose(QelMachineConfigurationHandle handle);
QEL_UTIL_API QelErrorValue UtilMachineConfParamFileSet(QelMachineConfigurationHandle handle,
                                                       const char* name);
QEL_UTIL_API QelErrorValue UtilMachineConfParamFileGet(QelMachineConfigurationHandle handle,
                                                       char* buffer, uint32_t size);
QEL_UTIL_API QelErrorValue
UtilMachineConfDistanceLoggingFileSet(QelMachineConfigurationHandle handle, const char* name);
QEL_UTIL_API QelErrorValue UtilMachineConfDistanceLoggingFileGet(
    QelMachineConfigurationHandle handle, char* buffer, uint32_t size);
QEL_UTIL_API QelErrorValue UtilMachineConfCompilerOutputDirectorySet(
    QelMachineConfigurationHandle handle, const char* directory);
QEL_UTIL_API QelErrorValue UtilMachineConfCompilerOutputDirectoryGet(
    QelMachineConfigurationHandle handle, char* buffer, uint32_t size);
QEL_UTIL_API QelErrorValue UtilMachineConfCalFileSet(QelMachineConfigurationHandle handle,
                                                     uint32_t which, const char* name);
QEL_UTIL_API QelErrorValue UtilMachineConfCalFileGet(QelMachineConfigurationHandle handle,
                                                     uint32_t which, char* buffer, uint32_t size);
QEL_UTIL_API QelErrorValue UtilMachineConfGCalFileGetCount(QelMachineConfigurationHandle handle,
                                                           uint32_t* count);
QEL_UTIL_API QelErrorValue UtilMachineConfGCalFileGet(QelMachineConfigurationHandle handle,
                                                      uint32_t index, char* name, uint32_t size,
                                                      uint32_t* setting);
QEL_UTIL_API QelErrorValue UtilMachineConfGCalFileSet(QelMachineConfigurationHandle handle,
                                                      uint32_t index, const char* name,
                                                      uint32_t setting);
QEL_UTIL_API QelErrorValue UtilMachineConfGCalFileAdd(QelMachineConfigurationHandle handle,
                                                      const char* name, uint32_t setting);
QEL_UTIL_API QelErrorValue UtilMachineConfGCalFileRemove(QelMachineConfigurationHandle handle,
                                                         uint32_t index);
QEL_UTIL_API QelErrorValue
UtilMachineConfProgAutoGetNumPrograms(QelMachineConfigurationHandle handle, uint32_t* count);
QEL_UTIL_API QelErrorValue UtilMachineConfProgAutoGetProgram(QelMachineConfigurationHandle handle,
                                                             uint32_t index,
                                                             QelProgramAutomationEntry* entry);
QEL_UTIL_API QelErrorValue UtilMachineConfProgAutoSetProgram(QelMachineConfigurationHandle handle,
                                                             uint32_t index,
                                                             QelProgramAutomationEntry entry);
QEL_UTIL_API QelErrorValue UtilMachineConfProgAutoAddProgram(QelMachineConfigurationHandle handle,
                                                             QelProgramAutomationEntry entry);
QEL_UTIL_API QelErrorValue
UtilMachineConfProgAutoRemoveProgram(QelMachineConfigurationHandle handle, uint32_t index);

/* ---- Compiler library -------------------------------------------------- */
QEL_CMPLR_API QelErrorValue QelCompilerGetAxisNameFromAxisIndex(QelCompilerHandle compiler,
                                                                uint32_t axis, char* name,
                                                                uint32_t size);
/* Parses variable text into a pointer; kind 0 (and no error) for text that
 * does not start with "$". */
QEL_CMPLR_API QelErrorValue QelCompilerParseVariableInfo(QelCompilerHandle compiler,
                                                         const char* text,
                                                         QelVariablePointer* pointer);
/* Compiles a program file; its variables and messages become the last build's. */
QEL_CMPLR_API QelErrorValue QelCompilerCompileFile(QelCompilerHandle compiler, const char* path,
                                                   uint32_t options);
/* A program variable of the last build: its first slot and element count. */
QEL_CMPLR_API QelErrorValue QelCompilerGetProgVarByName(QelCompilerHandle compiler,
                                                        const char* name, uint32_t* base,
                                                        uint32_t* count);
/* Messages of the last build: which 0 counts them all. */
QEL_CMPLR_API QelErrorValue QelCompilerErrsGetNumOf(QelCompilerHandle compiler, uint32_t which,
                                                    uint32_t* count);
QEL_CMPLR_API QelErrorValue QelCompilerErrGetData(QelCompilerHandle compiler, uint32_t index,
                                                  QelCompilerMessageData* data);
/* The message text, cut to size - 1 characters. */
QEL_CMPLR_API QelErrorValue QelCompilerErrGetText(QelCompilerHandle compiler, uint32_t index,
                                                  char* buffer, uint32_t size);

#ifdef __cplusplus
}
#endif

#endif /* QEL_PLATFORM_H */
