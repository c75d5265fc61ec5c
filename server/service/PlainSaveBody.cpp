#include "server/service/PlainSaveBody.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace server {
namespace {

constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();
// Objects and arrays the plain shape nests: the body, "data", and the list or the balances.
constexpr int kPlainDepth = 3;

// A cursor over the body; every read either takes what it expects or reports that the body is not
// of the plain shape.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool AtEnd() {
        SkipSpace();
        return at_ == text_.size();
    }
    // Takes `c` (after any white space) when it comes next.
    bool Take(char c) {
        SkipSpace();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // A key: quotes around characters with no escape and no control character.
    bool Key(std::string_view& out) {
        if (!Take('"')) return false;
        const std::size_t start = at_;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '"') {
                out = text_.substr(start, at_ - start);
                ++at_;
                return Take(':');
            }
            if (c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
            ++at_;
        }
        return false;
    }
    // A whole number from 0 to the 32-bit maximum, written as JSON writes it (no sign, no leading
    // zero, no fraction or exponent).
    bool Count(std::int32_t& out) {
        SkipSpace();
        const std::size_t start = at_;
        std::int64_t value = 0;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            value = value * 10 + (text_[at_] - '0');
            if (value > kMaxCount) return false;
            ++at_;
        }
        const std::size_t digits = at_ - start;
        if (digits == 0 || (digits > 1 && text_[start] == '0')) return false;
        if (at_ < text_.size() && (text_[at_] == '.' || text_[at_] == 'e' || text_[at_] == 'E')) return false;
        out = static_cast<std::int32_t>(value);
        return true;
    }

private:
    void SkipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }
    std::string_view text_;
    std::size_t at_ = 0;
};

bool ReadPhotos(Cursor& in, const RecordLimits& limits, std::vector<std::int32_t>& out) {
    if (!in.Take('[')) return false;
    if (in.Take(']')) return true;
    do {
        std::int32_t id = 0;
        if (!in.Count(id) || out.size() >= limits.maxPhotoIds) return false;
        if (limits.knownPhotos && !limits.knownPhotos->Contains(id)) return false;
        out.push_back(id);
    } while (in.Take(','));
    if (!in.Take(']')) return false;
    std::vector<std::int32_t> sorted = out;
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

// The three balances in the fixed goods order, whatever order the body names them in.
bool ReadBalances(Cursor& in, std::vector<std::pair<std::string, std::int32_t>>& out) {
    constexpr std::string_view kGoods[] = {"101", "102", "103"};
    std::int32_t balances[3] = {};
    bool named[3] = {};
    if (!in.Take('{')) return false;
    if (!in.Take('}')) {
        do {
            std::string_view key;
            if (!in.Key(key)) return false;
            const auto goods = std::find(std::begin(kGoods), std::end(kGoods), key) - std::begin(kGoods);
            if (goods == 3 || named[goods] || !in.Count(balances[goods])) return false;
            named[goods] = true;
        } while (in.Take(','));
        if (!in.Take('}')) return false;
    }
    // A save holds all three balances; one without is the full reading's to refuse.
    for (int i = 0; i < 3; ++i) {
        if (!named[i]) return false;
        out.emplace_back(std::string(kGoods[i]), balances[i]);
    }
    return true;
}

}  // namespace

std::optional<PlayerRecord> ReadPlainSaveBody(std::string_view body, const RequestLimits& limits) {
    if (limits.maxJsonDepth < kPlainDepth) return std::nullopt;
    Cursor in(body);
    std::string_view key;
    if (!in.Take('{') || !in.Key(key) || key != "data" || !in.Take('{')) return std::nullopt;
    PlayerRecord record;
    enum Member { kPhotos, kCurrency, kScore, kFever, kPlays, kMembers };
    bool seen[kMembers] = {};
    do {
        if (!in.Key(key)) return std::nullopt;
        Member member;
        if (key == "photoList") member = kPhotos;
        else if (key == "currency") member = kCurrency;
        else if (key == "maxScore") member = kScore;
        else if (key == "maxFever") member = kFever;
        else if (key == "gamePlayCount") member = kPlays;
        else return std::nullopt;  // other members are the full reading's to ignore
        if (seen[member]) return std::nullopt;  // a member named twice: the full reading's to refuse
        seen[member] = true;
        bool ok = false;
        switch (member) {
            case kPhotos: ok = ReadPhotos(in, limits.record, record.photoList); break;
            case kCurrency: ok = ReadBalances(in, record.currency); break;
            case kScore: ok = in.Count(record.maxScore); break;
            case kFever: ok = in.Count(record.maxFever); break;
            case kPlays: ok = in.Count(record.gamePlayCount); break;
            case kMembers: break;
        }
        if (!ok) return std::nullopt;
    } while (in.Take(','));
    if (!in.Take('}') || !in.Take('}') || !in.AtEnd()) return std::nullopt;
    if (!std::all_of(std::begin(seen), std::end(seen), [](bool s) { return s; })) return std::nullopt;
    return record;
}

}  // namespace server
