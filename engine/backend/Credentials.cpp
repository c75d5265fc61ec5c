/*
 * Keeps one user's id, token and times in a private JSON file. Load accepts the file only when all
 * four members have the right type, the id is not empty and the token passes IsTokenText;
 * otherwise it moves the file aside and reports no user. Save writes a complete temporary file and
 * renames it over the old one.
 */
#include "engine/backend/Credentials.h"

#include "engine/core/JsonInput.h"
#include "engine/base/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/OrderedJson.h"
#include <sstream>

namespace engine::backend {
namespace {

// write may take only part of the text: if 60 of 100 bytes go out, the next round sends the
// remaining 40 from offset 60. A call interrupted by a signal is repeated.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// Uppercase digits are refused too, so "A" in place of "a" fails.
bool IsTokenText(std::string_view token) {
    if (token.size() != 64) return false;
    for (char c : token) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::optional<Credentials> CredentialsFile::Load() const {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    in.close();

    struct stat info {};
    // The mask picks the rights of group and others: mode 0644 leaves 044 and is tightened, while
    // 0600 leaves 0.
    if (::stat(path_.c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
        Log::Warning("backend: the credentials file was readable by others; restricting it to the user");
        ::chmod(path_.c_str(), S_IRUSR | S_IWUSR);
    }

    const auto json = ParseJsonInput<nlohmann::json>(text.str(), "credentials file " + path_);
    Credentials c;
    bool ok = json.is_object();
    if (ok) {
        const auto id = json.find("userId");
        const auto token = json.find("token");
        const auto created = json.find("createdMs");
        const auto last = json.find("lastSignInMs");
        // The order matters: each iterator is compared with end() before it is dereferenced, and
        // && stops at the first failure.
        ok = id != json.end() && id->is_string() && !id->get<std::string>().empty() && token != json.end() &&
             token->is_string() && IsTokenText(token->get<std::string>()) && created != json.end() &&
             created->is_number_unsigned() && last != json.end() && last->is_number_unsigned();
        if (ok) {
            c.userId = id->get<std::string>();
            c.token = token->get<std::string>();
            c.createdMs = created->get<std::uint64_t>();
            c.lastSignInMs = last->get<std::uint64_t>();
        }
    }
    if (!ok) {
        // Once renamed, the bad file is no longer found by the next Load.
        const std::string aside = path_ + ".damaged";
        std::rename(path_.c_str(), aside.c_str());
        Log::Error("backend: the credentials file is damaged; moved it to " + aside + " and signing in anew");
        return std::nullopt;
    }
    return c;
}

bool CredentialsFile::Save(const Credentials& credentials) const {
    engine::OrderedJson json;
    json["userId"] = credentials.userId;
    json["token"] = credentials.token;
    json["createdMs"] = credentials.createdMs;
    json["lastSignInMs"] = credentials.lastSignInMs;
    const std::string text = json.dump();

    const std::string temp = path_ + ".tmp";
    // O_TRUNC clears a leftover temporary file, but the mode given here applies only when the file
    // is created.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        Log::Error("backend: cannot write the credentials file " + temp + ": " + std::strerror(errno));
        return false;
    }
    // The file may have existed with wider rights; the token must be readable by the user only.
    const bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    // fsync has succeeded before the rename, so path_ names either the old content or the complete
    // new one.
    if (!ok || std::rename(temp.c_str(), path_.c_str()) != 0) {
        Log::Error("backend: cannot write the credentials file " + path_ + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// A copy set aside as ".damaged" stays.
void CredentialsFile::Remove() const { ::unlink(path_.c_str()); }

}  // namespace engine::backend
