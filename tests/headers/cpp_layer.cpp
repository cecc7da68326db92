// <zelto.hpp> on its own, as a user's C++17 or C++20 program includes it.
#include <zelto.hpp>

int main() { return zelto::capi::kExports.empty() ? 1 : 0; }
