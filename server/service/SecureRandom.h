#pragma once
#include <cstddef>
#include <string>

namespace server {

// `byteCount` bytes from the operating system's random source, as lower-case hex.
// Throws std::runtime_error when the OS cannot deliver them (never falls back to a weak source).
std::string SecureRandomHex(std::size_t byteCount);

}  // namespace server
