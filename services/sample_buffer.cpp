// The samples of a data collection on their way to the caller: the scratch
// array and the reorder from the controller's order into the caller's.
#include "services/sample_buffer.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zelto {
namespace {

#if defined(__linux__)
constexpr size_t kHugePage = size_t{2} << 20;
#endif

// A tile is 64 samples (eight cache lines of each signal written) by 16
// signals (two cache lines of each sample read): 8 KiB each way, so that both
// the reads and the writes of a tile stay in the first-level cache.
constexpr size_t kSampleTile = 64;
constexpr size_t kSignalTile = 16;

// Moves samples first to samples - 1 of every signal, sample n of signal s
// going from n * signals + s in from to s * samples + n in to.
void TransposeTiles(const double* from, size_t samples, size_t signals, size_t first,
                    double* to) noexcept {
  for (size_t n0 = first; n0 < samples; n0 += kSampleTile) {
    const size_t n1 = std::min(samples, n0 + kSampleTile);
    for (size_t s0 = 0; s0 < signals; s0 += kSignalTile) {
      const size_t s1 = std::min(signals, s0 + kSignalTile);
      for (size_t s = s0; s < s1; ++s) {
        double* out = to + s * samples;
        for (size_t n = n0; n < n1; ++n) out[n] = from[n * signals + s];
      }
    }
  }
}

#if defined(__SSE2__)
// An array this large is far beyond the caches: its lines are written with
// streaming stores, which skip reading each line before it is overwritten
// (a third of the memory traffic of the reorder).
constexpr size_t kStreamingBytes = size_t{4} << 20;

// The whole tiles of the reorder, two samples of two signals at a time, each
// pair of samples stored as one aligned 16-byte streaming store; needs to
// 16-byte aligned and an even number of samples, so that every signal starts
// aligned. Returns the number of samples moved.
size_t TransposeStreaming(const double* from, size_t samples, size_t signals, double* to) noexcept {
  const size_t whole = samples / kSampleTile * kSampleTile;
  for (size_t n0 = 0; n0 < whole; n0 += kSampleTile) {
    for (size_t s0 = 0; s0 < signals; s0 += kSignalTile) {
      const size_t s1 = std::min(signals, s0 + kSignalTile);
      size_t s = s0;
      for (; s + 1 < s1; s += 2) {
        double* out0 = to + s * samples;
        double* out1 = out0 + samples;
        for (size_t n = n0; n < n0 + kSampleTile; n += 2) {
          const __m128d a = _mm_loadu_pd(from + n * signals + s);        // (n, s), (n, s + 1)
          const __m128d b = _mm_loadu_pd(from + (n + 1) * signals + s);  // (n + 1, s), ...
          _mm_stream_pd(out0 + n, _mm_unpacklo_pd(a, b));
          _mm_stream_pd(out1 + n, _mm_unpackhi_pd(a, b));
        }
      }
      if (s < s1) {  // the last of an odd number of signals
        double* out = to + s * samples;
        for (size_t n = n0; n < n0 + kSampleTile; n += 2) {
          _mm_stream_pd(out + n, _mm_set_pd(from[(n + 1) * signals + s], from[n * signals + s]));
        }
      }
    }
  }
  _mm_sfence();  // the streamed lines reach memory before anything reads them
  return whole;
}
#endif

}  // namespace

SampleBuffer::SampleBuffer(size_t bytes) noexcept {
#if defined(__linux__)
  if (bytes >= kHugePage) {
    MapHuge(bytes);
    return;
  }
#endif
  values_ = static_cast<double*>(std::malloc(bytes));
}

SampleBuffer::~SampleBuffer() {
#if defined(__linux__)
  if (mapped_ != 0) {
    munmap(values_, mapped_);
    return;
  }
#endif
  std::free(values_);
}

#if defined(__linux__)
void SampleBuffer::MapHuge(size_t bytes) noexcept {
  if (bytes > SIZE_MAX - 2 * kHugePage) return;
  // Whole huge pages, and one more to align the start: the kernel puts a
  // huge page only where an aligned 2 MiB lies inside the mapping.
  const size_t length = (bytes + kHugePage - 1) & ~(kHugePage - 1);
  const size_t reserved = length + kHugePage;
  void* mapped =
      mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return;
  const uintptr_t first = reinterpret_cast<uintptr_t>(mapped);
  const uintptr_t start = (first + kHugePage - 1) & ~(kHugePage - 1);
  // The unaligned head and tail go back to the system.
  if (start > first) munmap(mapped, start - first);
  if (first + reserved > start + length) {
    munmap(reinterpret_cast<void*>(start + length), first + reserved - (start + length));
  }
  void* block = reinterpret_cast<void*>(start);
  // Either request may be refused (no huge pages, a kernel before 5.14);
  // the pages are then mapped on first write as usual.
  madvise(block, length, MADV_HUGEPAGE);
  constexpr int kPopulateWrite = 23;  // MADV_POPULATE_WRITE
  madvise(block, length, kPopulateWrite);
  values_ = static_cast<double*>(block);
  mapped_ = length;
}
#endif

// One signal or one sample is the same order in both.
void TransposeSamples(const double* from, size_t samples, size_t signals, double* to) noexcept {
  if (signals == 1 || samples == 1) {
    std::memcpy(to, from, samples * signals * sizeof(double));
    return;
  }
  size_t first = 0;
#if defined(__SSE2__)
  if (samples * signals * sizeof(double) >= kStreamingBytes && samples % 2 == 0 &&
      reinterpret_cast<uintptr_t>(to) % 16 == 0) {
    first = TransposeStreaming(from, samples, signals, to);
  }
#endif
  TransposeTiles(from, samples, signals, first, to);
}

}  // namespace zelto
