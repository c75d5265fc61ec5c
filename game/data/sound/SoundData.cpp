/*
 * Turns the sound JSON into two lists of clips that carry a name, a volume and a clip object. Load
 * resolves and reads the file, then hands its text to Parse, which runs the same list reader once
 * for music and once for effects. Faults are contained at the level where they occur: a bad root
 * empties both lists, a bad list empties itself, and a bad entry drops out alone.
 */
#include "game/data/sound/SoundData.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioAssets.h"
#include "engine/base/Log.h"
#include "engine/core/JsonInput.h"

namespace Parvell::Sound {

namespace {

using nlohmann::json;

// The parse function ties the list to its enumeration, so a name valid for effects is still
// unknown in the music list. Entries keep their file order and duplicates stay in; SoundManager
// settles those when it builds its maps. An absent key gives an empty list without a log line.
template <class T, class ParseFn>
std::vector<CustomAudioClip<T>> ReadList(const json& root, const char* key, ParseFn parse, std::string_view origin) {
    std::vector<CustomAudioClip<T>> out;
    const std::string where = std::string("SoundData '") + std::string(origin) + "' " + key;
    if (!root.contains(key)) {
        return out;
    }
    const json& list = root.at(key);
    if (!list.is_array()) {
        engine::Log::Error(where + ": not a list; no entries read");
        return out;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        // The order of these tests matters: on a const json object, operator[] must not be used
        // with a key that is absent, so contains() comes first.
        if (!entry.is_object() || !entry.contains("Name") || !entry["Name"].is_string()) {
            engine::Log::Warning(at + ": no name; entry left out");
            continue;
        }
        const std::string name = entry["Name"].get<std::string>();
        const std::optional<T> member = parse(name);
        if (!member) {
            engine::Log::Warning(at + ": unknown name '" + name + "'; entry left out");
            continue;
        }
        CustomAudioClip<T> clip;
        clip.Name = *member;
        if (entry.contains("Volume")) {
            // A bad volume does not cost the entry its place: clip.Volume simply keeps its default
            // of 1.
            if (entry["Volume"].is_number() && std::isfinite(entry["Volume"].get<double>())) {
                clip.Volume = entry["Volume"].get<float>();
            } else {
                engine::Log::Warning(at + ": volume is not a number; 1 used");
            }
        }
        const std::string path = entry.contains("Clip") && entry["Clip"].is_string() ? entry["Clip"].get<std::string>() : "";
        clip.Clip = engine::AudioAssets::Clip(path);
        // SoundManager dereferences Clip without a null check, so an entry without a clip object
        // must not get past this point.
        if (!clip.Clip) {
            engine::Log::Warning(at + ": clip '" + path + "' of '" + name + "' not found; entry left out");
            continue;
        }
        out.push_back(std::move(clip));
    }
    return out;
}

}  // namespace

SoundData SoundData::Parse(const std::string& text, std::string_view origin) {
    SoundData data;
    json root = engine::ParseJsonInput<json>(text, std::string("SoundData '") + std::string(origin) + "'");
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error(std::string("SoundData '") + std::string(origin) + "': not a JSON object; no sounds");
        return data;
    }
    data.bgmClips = ReadList<BGMType>(root, "bgmClips", ParseBGMType, origin);
    data.sfxClips = ReadList<SFXTpye>(root, "sfxClips", ParseSFXTpye, origin);
    return data;
}

SoundData SoundData::Load(std::string_view resourcePath) {
    const auto file = engine::AudioAssets::Resolve(resourcePath, {".json"});
    std::ifstream in(file, std::ios::binary);
    if (file.empty() || !in) {
        engine::Log::Error(std::string("SoundData '") + std::string(resourcePath) + "' not found; no sounds");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), resourcePath);
}

}  // namespace Parvell::Sound
