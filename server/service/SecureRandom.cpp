/*
 * Fills a buffer from the kernel's getrandom and writes two hex digits per byte, so 16 bytes give
 * 32 characters.
 */
#include "server/service/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace server {

std::string SecureRandomHex(std::size_t byteCount) {
    std::vector<unsigned char> bytes(byteCount);
    std::size_t filled = 0;
    while (filled < byteCount) {
        const ssize_t got = getrandom(bytes.data() + filled, byteCount - filled, 0);
        if (got < 0) {
            // A signal interrupted the call; ask again rather than fail.
            if (errno == EINTR) continue;
            throw std::runtime_error("the system random source failed");
        }
        // A call may deliver fewer bytes than asked, so the loop continues from there.
        filled += static_cast<std::size_t>(got);
    }
    std::string out;
    out.reserve(byteCount * 2);
    char buf[3];
    for (unsigned char b : bytes) {
        std::snprintf(buf, sizeof buf, "%02x", b);
        out += buf;
    }
    return out;
}

}  // namespace server
