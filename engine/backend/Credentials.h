#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::backend {

// The signed-in anonymous user as the client keeps it between runs.
struct Credentials {
    std::string userId;
    std::string token;  // secret: never logged, only sent in the Authorization header
    std::uint64_t createdMs = 0;
    std::uint64_t lastSignInMs = 0;
};

// A token as the service issues it: 64 lowercase hexadecimal digits. Anything else (a line
// break that would end the Authorization header, say) is never stored or sent.
bool IsTokenText(std::string_view token);

// The credentials file: JSON, readable and writable by the user only (mode 0600), written to a
// temporary file and renamed so a crash never leaves half of it.
class CredentialsFile {
public:
    explicit CredentialsFile(std::string path) : path_(std::move(path)) {}

    // None when there is no file. A damaged file is logged and moved aside to PATH.damaged (the
    // user id in it may still be worth recovering), then counts as none.
    std::optional<Credentials> Load() const;
    // False (and a log line) when the file cannot be written.
    bool Save(const Credentials& credentials) const;
    void Remove() const;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace engine::backend
