// The program's own operator new, for the tests of how the simulated
// controller allocates: it counts the allocations of the calling thread, and
// can refuse them all.
#pragma once

namespace zheap {

// Allocations made on this thread so far.
extern thread_local long t_allocations;
// While set, every allocation on this thread throws std::bad_alloc.
extern thread_local bool t_refuse;

}  // namespace zheap
