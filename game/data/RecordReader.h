#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/core/Album.h"
#include "game/core/GlobalValue.h"
#include "game/core/Goods.h"
#include "game/core/Photo.h"

namespace Parvell::Manager {

// Reads one data record from its JSON text: an object whose members carry the record's field
// names. Enumerations are given by member name or number. On a malformed record the result
// is empty and `error` says which field is wrong.
class RecordReader {
public:
    RecordReader() = delete;

    static std::optional<InGame::Data::Album> ReadAlbum(std::string_view json, std::string& error);
    static std::optional<InGame::Data::Photo> ReadPhoto(std::string_view json, std::string& error);
    static std::optional<InGame::Data::Goods> ReadGoods(std::string_view json, std::string& error);
    static std::optional<InGame::Data::GlobalValue> ReadGlobalValue(std::string_view json, std::string& error);

    // Reads a record type by its label's type.
    template <class T>
    static std::optional<T> Read(std::string_view json, std::string& error);
};

template <>
inline std::optional<InGame::Data::Album> RecordReader::Read(std::string_view json, std::string& error) {
    return ReadAlbum(json, error);
}
template <>
inline std::optional<InGame::Data::Photo> RecordReader::Read(std::string_view json, std::string& error) {
    return ReadPhoto(json, error);
}
template <>
inline std::optional<InGame::Data::Goods> RecordReader::Read(std::string_view json, std::string& error) {
    return ReadGoods(json, error);
}
template <>
inline std::optional<InGame::Data::GlobalValue> RecordReader::Read(std::string_view json, std::string& error) {
    return ReadGlobalValue(json, error);
}

}  // namespace Parvell::Manager
