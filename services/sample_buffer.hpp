// The samples of a data collection on their way to the caller: the scratch
// array the controller writes them into, sample by sample, and the transpose
// that hands them over signal by signal.
#pragma once

#include <cstddef>

namespace zelto {

// The scratch array the controller writes the samples into before they are
// reordered. A large block is fresh memory on every call, and the first write
// to each of its pages costs a fault; on Linux it comes straight from the
// system, aligned to 2 MiB and marked for huge pages, so that it takes one
// fault every 2 MiB instead of every 4 KiB, and its pages are mapped in one
// request where the kernel offers it. A smaller block comes from the heap.
class SampleBuffer {
 public:
  explicit SampleBuffer(size_t bytes) noexcept;
  ~SampleBuffer();
  SampleBuffer(const SampleBuffer&) = delete;
  SampleBuffer& operator=(const SampleBuffer&) = delete;

  // Null when the memory could not be had.
  double* Values() const noexcept { return values_; }

 private:
#if defined(__linux__)
  void MapHuge(size_t bytes) noexcept;

  size_t mapped_ = 0;  // bytes mapped from the system; 0 for a heap block
#endif
  double* values_ = nullptr;
};

// Moves the samples from the controller's order (sample by sample) into the
// caller's (signal by signal): sample n of signal s goes from n * signals + s
// in from to s * samples + n in to.
void TransposeSamples(const double* from, size_t samples, size_t signals, double* to) noexcept;

}  // namespace zelto
