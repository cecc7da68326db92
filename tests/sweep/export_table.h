/* The sweep's view of every export of ZeltoC.h, generated from the model of
 * the headers by export_table.py: each parameter's kind of argument and a
 * caller that takes an argument vector. */
#ifndef ZELTO_SWEEP_EXPORT_TABLE_H
#define ZELTO_SWEEP_EXPORT_TABLE_H

#include <stdint.h>

#include "ZeltoC.h"

#ifdef __cplusplus
extern "C" {
#endif

/* What a parameter takes, which decides its good and its bad arguments. */
typedef enum SweepKind {
  SWEEP_CONNECTION,             /* ZeltoHandle */
  SWEEP_PARAMETER_FILE,         /* ParameterFileHandle */
  SWEEP_MACHINE_CONFIGURATION,  /* MachineConfigurationHandle */
  SWEEP_DATA_COLLECTION_CONFIG, /* DataCollectionConfig */
  SWEEP_TASK,
  SWEEP_AXIS,
  SWEEP_AXIS_MASK,
  SWEEP_INTEGER,
  SWEEP_SIZE,  /* the size of a buffer */
  SWEEP_COUNT, /* a number of elements */
  SWEEP_DOUBLE,
  SWEEP_ENUM, /* an enumeration's value, or a name export's value or bit */
  SWEEP_TEXT, /* const char* */
  SWEEP_IN_ARRAY,
  SWEEP_RECORD, /* a record passed by value */
  SWEEP_TEXT_BUFFER,
  SWEEP_OUT /* any other pointer written through */
} SweepKind;

enum {
  SWEEP_MAY_BE_NULL = 1, /* the header's comment lets the pointer be null */
  SWEEP_TRY_MAXIMUM = 2  /* a text buffer's size: its maximum writes only the text */
};

/* One argument; the caller reads the member its parameter's kind uses. */
typedef struct SweepArg {
  int64_t integer;
  double number;
  void* pointer;
} SweepArg;

typedef struct SweepParameter {
  const char* type;
  const char* name;
  SweepKind kind;
  uint32_t flags;
  int64_t first; /* an enumeration's first value */
  int64_t below; /* one below its least value */
  int64_t above; /* one above its greatest value */
} SweepParameter;

typedef struct SweepExport {
  const char* name;
  const char* result; /* "int32_t" or "ErrorValue" */
  uint32_t parameterCount;
  const SweepParameter* parameters;
  int64_t (*call)(const SweepArg* arguments);
} SweepExport;

extern const SweepExport kSweepExports[];
extern const uint32_t kSweepExportCount;

#ifdef __cplusplus
}
#endif

#endif /* ZELTO_SWEEP_EXPORT_TABLE_H */
