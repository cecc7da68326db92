// Replaces the global operator new and delete for the whole program (see
// counting_new.hpp); every other library of the process allocates through it.
#include "tests/simulator/holding/counting_new.hpp"

#include <cstdlib>
#include <new>

namespace zheap {
thread_local long t_allocations = 0;
thread_local bool t_refuse = false;
}  // namespace zheap

void* operator new(std::size_t size) {
  if (zheap::t_refuse) throw std::bad_alloc();
  ++zheap::t_allocations;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
