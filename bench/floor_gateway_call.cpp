// The empty function of bench_floor_gateway (see floor_gateway_call.h).
#include "bench/floor_gateway_call.h"

extern "C" int32_t FloorGatewayMoveAbs(uint64_t, uint32_t, uint32_t, double, double) { return 1; }
