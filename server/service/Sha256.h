#pragma once
#include <string>
#include <string_view>

namespace server {

// SHA-256 of the bytes, as 64 lower-case hex digits. Used to store bearer tokens only as hashes.
std::string Sha256Hex(std::string_view data);

}  // namespace server
