/* MATLAB error identifiers "Morvanel:Zelto:<ErrorName>:<LocationName>" from error values. */
#ifndef ERRORTAGS_ERRORTAGS_H
#define ERRORTAGS_ERRORTAGS_H

#include <stdint.h>

#if defined(_WIN32)
#if defined(ERRORTAGS_BUILDING)
#define ERRORTAGS_API __declspec(dllexport)
#else
#define ERRORTAGS_API __declspec(dllimport)
#endif
#else
#define ERRORTAGS_API __attribute__((visibility("default")))
#endif

/* Bytes a caller provides for an identifier; the longest the tables produce is 87 characters. */
#define ERRORTAGS_IDENTIFIER_SIZE 512

#ifdef __cplusplus
extern "C" {
#endif

/* Writes the identifier of (code, location) into ERRORTAGS_IDENTIFIER_SIZE bytes; NULL: no-op.
 * [out: identifier, may be NULL] [identifier: ERRORTAGS_IDENTIFIER_SIZE bytes] */
ERRORTAGS_API void GetErrorIdentifier(uint32_t code, uint32_t location, char* identifier);

#ifdef __cplusplus
}
#endif

#endif /* ERRORTAGS_ERRORTAGS_H */
