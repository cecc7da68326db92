// The live view's page, built into the library: one HTML file with its
// plotting library inlined, so that it loads nothing from anywhere else.
#pragma once

#include <cstddef>

namespace qelsim::view {

const char* PageText();
size_t PageSize();

}  // namespace qelsim::view
