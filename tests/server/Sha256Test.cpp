/*
 * Checks Sha256Hex against fixed digests, and SecureRandomHex for length, alphabet and repeats.
 */
#include "server/service/SecureRandom.h"
#include "server/service/Sha256.h"

#include <gtest/gtest.h>

#include <set>

namespace server {

namespace {

TEST(Sha256Test, KnownVectors) {
    struct Case {
        std::string input;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the padding needs a second block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // Prints at most 20 characters of the input, so a failure on the million-byte case stays
    // readable.
    for (const auto& c : cases) EXPECT_EQ(Sha256Hex(c.input), c.digest) << c.input.substr(0, 20);
}

TEST(SecureRandomTest, GivesHexOfTheAskedLengthAndDoesNotRepeat) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        // The argument counts bytes, and each byte becomes two hex digits: 32 give 64.
        const std::string token = SecureRandomHex(32);
        ASSERT_EQ(token.size(), 64u);
        EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
        seen.insert(token);
    }
    // The set drops duplicates, so a single repeated token would leave fewer than 100.
    EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
}  // namespace server
