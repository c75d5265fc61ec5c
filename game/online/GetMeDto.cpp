/*
 * Turns a server reply held as JSON into a GetMeDto, or throws RecordConversionError at the first
 * value that does not fit. FromJson finds the two outer members with Member and hands a present
 * user to ReadUser, which gets its members from FindUserMembers and converts them one after
 * another. The member pointers passed between these helpers point into the caller's JSON, so they
 * hold only while that reply is alive and unchanged. The finished dto owns its own copies of the
 * values.
 */
#include "game/online/GetMeDto.h"

#include <limits>
#include <optional>
#include <string_view>

namespace {

using ojson = engine::OrderedJson;

// Equal without regard to case (ASCII letters); texts of other lengths are told apart at once.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The member matching `name` without regard to case (the last one when several do); null and
// missing members both count as absent.
const ojson* Member(const ojson& object, std::string_view name) {
    const ojson* found = nullptr;
    for (const auto& [key, value] : object.items()) {
        if (SameName(key, name)) found = &value;
    }
    // Null is tested after the search, so a later null hides an earlier value:
    // {"ok":true,"OK":null} counts as having no such member.
    return found && !found->is_null() ? found : nullptr;
}

// `what` and `more` name the value in the error (built only when it is thrown).
std::int32_t ToInt32(const ojson& value, std::string_view what, std::string_view more = {}) {
    // The unsigned case has to come first, because is_number_integer is true for unsigned values
    // too. Read as int64, 18446744073709551615 would turn into -1 and pass the range check below.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return static_cast<std::int32_t>(v);
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(v);
        }
    }
    // Reached by integers out of range, such as 2147483648, and by every other type: 3.0 is
    // refused although it is whole, and so is null.
    throw RecordConversionError(std::string(what) + std::string(more) + " is not a 32-bit integer: " + value.dump());
}

// The record's members found in one pass, each the last member of its name without regard to
// case (null counts as absent), as Member finds it.
struct UserMembers {
    const ojson* photoList = nullptr;
    const ojson* currency = nullptr;
    const ojson* gamePlayCount = nullptr;
    const ojson* maxScore = nullptr;
    const ojson* maxFever = nullptr;
    const ojson* remoteData = nullptr;
};

// Walks the user once and compares each key with a table that pairs a name with the UserMembers
// field to fill. Keys not in the table are ignored.
UserMembers FindUserMembers(const ojson& user) {
    UserMembers m;
    const std::pair<std::string_view, const ojson* UserMembers::*> names[] = {
        {"photoList", &UserMembers::photoList}, {"currency", &UserMembers::currency},
        {"gamePlayCount", &UserMembers::gamePlayCount}, {"maxScore", &UserMembers::maxScore},
        {"maxFever", &UserMembers::maxFever}, {"remoteData", &UserMembers::remoteData}};
    for (const auto& [key, value] : user.items()) {
        for (const auto& [name, slot] : names) {
            if (SameName(key, name)) m.*slot = &value;
        }
    }
    // Nulls are cleared only after the walk, so that the last member of a name decides even when
    // it is null, as in Member.
    for (const auto& [name, slot] : names) {
        if (m.*slot && (m.*slot)->is_null()) m.*slot = nullptr;
    }
    return m;
}

// Builds the record from the user object. An absent photo list or currency map leaves its pointer
// null here; the UserDto constructor replaces a null map but keeps a null photo list, which
// FromJson then checks.
std::shared_ptr<UserDto> ReadUser(const ojson& user) {
    if (!user.is_object()) throw RecordConversionError("User is not an object");
    const UserMembers members = FindUserMembers(user);

    std::shared_ptr<std::vector<std::int32_t>> photoList;
    if (const ojson* list = members.photoList) {
        if (!list->is_array()) throw RecordConversionError("PhotoList is not an array");
        photoList = std::make_shared<std::vector<std::int32_t>>();
        photoList->reserve(list->size());
        for (const auto& id : *list) photoList->push_back(ToInt32(id, "a photo id"));
    }
    std::shared_ptr<CurrencyMap> currency;
    if (const ojson* map = members.currency) {
        if (!map->is_object()) throw RecordConversionError("Currency is not an object");
        currency = std::make_shared<CurrencyMap>();
        currency->reserve(map->size());
        // Currency keys are kept exactly as sent, unlike member names, so "Gold" and "gold" are
        // two balances. A null balance throws instead of counting as 0.
        for (const auto& [key, balance] : map->items()) (*currency)[key] = ToInt32(balance, "balance ", key);
    }
    auto number = [&](const ojson* v, const char* name) { return v ? ToInt32(*v, name) : 0; };
    const std::int32_t gamePlayCount = number(members.gamePlayCount, "gamePlayCount");
    const std::int32_t maxScore = number(members.maxScore, "maxScore");
    const std::int32_t maxFever = number(members.maxFever, "maxFever");
    std::shared_ptr<std::vector<std::string>> remoteData;
    if (const ojson* list = members.remoteData) {
        if (!list->is_array()) throw RecordConversionError("RemoteData is not an array");
        remoteData = std::make_shared<std::vector<std::string>>();
        for (const auto& item : *list) {
            // A null item becomes an empty text, so the items after it keep their positions:
            // ["a",null,"b"] gives three entries.
            if (item.is_null()) remoteData->emplace_back();
            else if (item.is_string()) remoteData->push_back(item.get<std::string>());
            else throw RecordConversionError("RemoteData holds a non-text item");
        }
    }
    return std::make_shared<UserDto>(std::move(photoList), std::move(currency), gamePlayCount, maxScore, maxFever,
                                     std::move(remoteData));
}

}  // namespace

std::string GetMeDto::ToString() const {
    return std::string("Ok: ") + (Ok ? "True" : "False") + ", User: " + (User ? User->ToString() : std::string());
}

GetMeDto GetMeDto::FromJson(const engine::OrderedJson& reply) {
    if (!reply.is_object()) throw RecordConversionError("the reply is not an object");
    GetMeDto dto;
    if (const ojson* ok = Member(reply, "ok")) {
        if (!ok->is_boolean()) throw RecordConversionError("Ok is not a boolean");
        dto.Ok = ok->get<bool>();
    }
    // The user is read whatever Ok says, so a malformed one throws even in a reply with Ok false.
    if (const ojson* user = Member(reply, "user")) dto.User = ReadUser(*user);
    // The game builds its whole state from a successful reply: one without the record is broken.
    if (dto.Ok && !dto.User) throw RecordConversionError("the reply says Ok but carries no User");
    // Only an absent or null list fails here; an empty one passes. User can be dereferenced
    // because the line above has thrown if it was null.
    if (dto.Ok && !dto.User->PhotoList) throw RecordConversionError("the reply says Ok but its User has no PhotoList");
    return dto;
}
