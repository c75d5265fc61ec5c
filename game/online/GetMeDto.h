#pragma once
#include "engine/core/OrderedJson.h"
#include "game/online/UserDto.h"

#include <memory>
#include <stdexcept>
#include <string>

// The reply of "getMe" and "updateMe": whether the server carried out the call, and the record.
class GetMeDto {
public:
    bool Ok = false;
    std::shared_ptr<UserDto> User;

    // "Ok: True, User: PhotoList: ..."
    std::string ToString() const;

    // Reads a reply. Member names match the fields without regard to case, at both levels;
    // missing or null members give no list / an empty map / 0. Throws RecordConversionError for
    // anything else that does not fit: no object, a wrong type, a number that is not a 32-bit
    // integer, or `Ok` true without a user or without its photo list.
    static GetMeDto FromJson(const engine::OrderedJson& reply);
};

// A reply that cannot be read as a GetMeDto.
class RecordConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
