/* The empty function bench_floor_gateway calls, in a translation unit of its
 * own so that the compiler cannot see through it. */
#ifndef ZELTO_BENCH_FLOOR_GATEWAY_CALL_H
#define ZELTO_BENCH_FLOOR_GATEWAY_CALL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Does nothing and returns 1, ZeltoMotionMoveAbs's success. */
int32_t FloorGatewayMoveAbs(uint64_t handle, uint32_t task, uint32_t axis, double position,
                            double speed);

#ifdef __cplusplus
}
#endif

#endif
