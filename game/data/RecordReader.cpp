/*
 * Turns the JSON text of one record into a typed album, photo, goods or global value. Each reader
 * clears the caller's error text, wraps the JSON in a Fields object, pulls the fields one by one
 * and checks for success once at the end. That single check is enough because a failed read
 * returns a harmless default and leaves its mark in the error text, and the half-filled record is
 * then dropped.
 */
#include "game/data/RecordReader.h"

#include <limits>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/core/JsonInput.h"

namespace Parvell::Manager {
namespace {

using Json = nlohmann::json;
using namespace InGame::Data;

// Pulls typed fields out of one record object, remembering the first problem.
class Fields {
public:
    // An empty error text is the only sign of success, so the caller must clear it before this
    // runs and keep it alive as long as this object.
    Fields(std::string_view text, std::string& error) : _error(error) {
        _doc = engine::ParseJsonInput<Json>(text, "data record");
        // A discarded value is not an object either, so it is tested first to give the more exact
        // message.
        if (_doc.is_discarded()) Fail("not valid JSON");
        else if (!_doc.is_object()) Fail("not a JSON object");
    }
    bool Ok() const { return _error.empty(); }

    std::int32_t Int(const char* name) {
        const Json* v = Get(name);
        if (!v) return 0;
        // A number written with a fraction, even 5.0, is refused here and not rounded.
        if (!v->is_number_integer()) return Fail(std::string("field ") + name + " is not an integer"), 0;
        const auto n = Int32Of(*v);
        if (!n) return Fail(std::string("field ") + name + " is out of range"), 0;
        return *n;
    }

    std::string Text(const char* name) {
        const Json* v = Get(name);
        if (!v) return {};
        if (!v->is_string()) return Fail(std::string("field ") + name + " is not a text"), std::string{};
        return v->get<std::string>();
    }

    template <class E>
    E Enum(const char* name) {
        const Json* v = Get(name);
        if (!v) return E{};
        std::optional<E> parsed;
        // A name and a number both end at the member check below, so a number that fits 32 bits
        // but matches no member is refused like an unknown name. A value of another kind, such as
        // 1.5 or true, leaves parsed empty and fails there too.
        if (v->is_string()) parsed = Util::ParseEnum<E>(v->get<std::string>());
        else if (auto n = v->is_number_integer() ? Int32Of(*v) : std::nullopt) parsed = static_cast<E>(*n);
        if (!parsed || !Util::IsEnumMember(*parsed)) {
            Fail(std::string("field ") + name + " names no member: " + v->dump());
            return E{};
        }
        return *parsed;
    }

private:
    // The integer when it fits 32 bits; read as unsigned first, so 2^64 - 1 is no -1.
    static std::optional<std::int32_t> Int32Of(const Json& v) {
        constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
        constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
        // The JSON library stores parsed integers without a minus sign as unsigned. So 3000000000
        // is refused here, as it is above 2147483647, while -5 takes the signed path below.
        if (v.is_number_unsigned()) {
            const auto n = v.get<std::uint64_t>();
            if (n > static_cast<std::uint64_t>(kMax)) return std::nullopt;
            return static_cast<std::int32_t>(n);
        }
        const auto n = v.get<std::int64_t>();
        if (n < kMin || n > kMax) return std::nullopt;
        return static_cast<std::int32_t>(n);
    }

    const Json* Get(const char* name) {
        // After a failure nothing more is looked up, which also keeps find away from a document
        // that is not an object. The pointer returned at the end points into _doc and is valid
        // only while this object lives.
        if (!Ok()) return nullptr;
        auto it = _doc.find(name);
        if (it == _doc.end()) {
            Fail(std::string("field ") + name + " is missing");
            return nullptr;
        }
        return &*it;
    }
    void Fail(std::string why) {
        // Keeps the first reason, so a later failure cannot hide the one that came before it.
        if (_error.empty()) _error = std::move(why);
    }

    Json _doc;
    std::string& _error;
};

}  // namespace

std::optional<Album> RecordReader::ReadAlbum(std::string_view json, std::string& error) {
    error.clear();
    Fields f(json, error);
    Album a;
    a.ID = f.Int("ID");
    a.Name = f.Int("Name");
    a.Age = f.Int("Age");
    a.Job = f.Int("Job");
    a.Height = f.Int("Height");
    a.Weight = f.Int("Weight");
    a.Bust = f.Int("Bust");
    a.Waist = f.Int("Waist");
    a.Hip = f.Int("Hip");
    a.OptionType = f.Enum<Lumaro::Enum::PhotoOptionType>("OptionType");
    if (!f.Ok()) return std::nullopt;
    return a;
}

std::optional<Photo> RecordReader::ReadPhoto(std::string_view json, std::string& error) {
    error.clear();
    Fields f(json, error);
    Photo p;
    p.ID = f.Int("ID");
    p.AlbumID = f.Int("AlbumID");
    // With No missing and Grade misspelt, the error speaks of No alone, since the fields are read
    // in this order.
    p.No = f.Int("No");
    p.Grade = f.Enum<Core::Grade>("Grade");
    p.Title = f.Int("Title");
    p.Desc = f.Int("Desc");
    p.ImagePath = f.Text("ImagePath");
    p.CollectionMethod = f.Enum<Lumaro::Enum::CollectionMethod>("CollectionMethod");
    if (!f.Ok()) return std::nullopt;
    return p;
}

std::optional<Goods> RecordReader::ReadGoods(std::string_view json, std::string& error) {
    error.clear();
    Fields f(json, error);
    Goods g;
    g.ID = f.Int("ID");
    g.Name = f.Int("Name");
    g.Desc = f.Int("Desc");
    g.IconPath = f.Text("IconPath");
    if (!f.Ok()) return std::nullopt;
    return g;
}

std::optional<GlobalValue> RecordReader::ReadGlobalValue(std::string_view json, std::string& error) {
    error.clear();
    Fields f(json, error);
    GlobalValue v;
    v.ID = f.Text("ID");
    // Value must be a JSON string even when it holds a number: "5" is accepted, a bare 5 makes the
    // whole record fail.
    v.Value = f.Text("Value");
    if (!f.Ok()) return std::nullopt;
    return v;
}

}  // namespace Parvell::Manager
