// Number text (core/number_text.cpp): the text a number takes in a command
// line, written into a scratch text without heap memory.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zelto {

// Size of the scratch texts that numbers and keywords are formatted into.
inline constexpr size_t kScratchSize = 256;

// Writes the number text of value (terminated) and returns its length: "%.15G"
// in the C locale (a value exact in few digits, such as 250.5, is written
// straight from its bits; others from 1e-13 to below 1e15 have their 15 digits
// rounded in integer arithmetic; the rest take std::to_chars), an exponent
// rewritten as "(m*(10**(e)))". The text never depends on the process locale.
size_t FormatNumber(double value, char (&out)[kScratchSize]) noexcept;
// "%d".
size_t FormatInteger(int32_t value, char (&out)[kScratchSize]) noexcept;
// "%f" of the float widened to double.
size_t FormatSingle(float value, char (&out)[kScratchSize]) noexcept;

}  // namespace zelto
