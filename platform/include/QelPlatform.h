/* Declarations of the controller's outside libraries as the host library uses
 * them: the system and communication library (ZeltoSys64 / ZeltoSys) and the
 * command-language compiler (ZeltoCmplr64 / ZeltoCmplr). The core links against
 * these by name; the simulated controller under platform/ implements them. */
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

/* ---- System library: connection ---------------------------------------- */
QEL_API QelErrorValue QelSysConnect(QelHandle* handle, uint32_t options);
QEL_API QelErrorValue QelSysDisconnect(QelHandle handle);
QEL_API QelErrorValue QelSysServerIsInitialized(QelHandle handle, QelServerInitState* state);
QEL_API QelErrorValue QelSysInitialize(QelHandle handle, uint32_t mode, uint32_t wait,
                                       uint32_t* scratch1, uint32_t* scratch2, uint32_t flags);
QEL_API QelErrorValue QelSysIsSystemInitialized(uint32_t* notInitialized);
QEL_API QelErrorValue QelSysGetStoredCompilerHandle(QelHandle handle, QelCompilerHandle* compiler);

/* ---- System library: commands and motion ------------------------------- */
QEL_API QelErrorValue QelTaskProgramSendCommand(QelHandle handle, uint32_t task,
                                                const char* command, double* result,
                                                uint32_t* hasResult);
QEL_API QelErrorValue QelMoveMAbort(QelHandle handle, uint32_t axes);
QEL_API QelErrorValue QelMoveMWaitDone(QelHandle handle, uint32_t axes, uint32_t timeout,
                                       uint32_t waitOption);

/* ---- System library: status and errors --------------------------------- */
QEL_API QelErrorValue QelStatusGetItems(QelHandle handle, uint32_t count, const uint16_t* indices,
                                        const uint16_t* items, const uint32_t* arguments,
                                        double* values);
QEL_API QelErrorValue QelNewErrGetMessage(QelErrorValue error, uint32_t options, char* buffer,
                                          uint32_t size, void* reserved);
QEL_API int32_t QelErrGetSeverity(QelErrorValue error);

/* ---- Compiler library -------------------------------------------------- */
QEL_CMPLR_API QelErrorValue QelCompilerGetAxisNameFromAxisIndex(QelCompilerHandle compiler,
                                                          uint32_t axis, char* name,
                                                          uint32_t size);

#ifdef __cplusplus
}
#endif

#endif /* QEL_PLATFORM_H */
