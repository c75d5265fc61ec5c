/*
 * Turns request bodies into checked values, answering none with `error` set on refusal. ParseBody
 * is the common gate: it measures nesting on the raw text, then parses while watching for repeated
 * names, and the readers built on it check shape and sizes. Update bodies are first offered to the
 * plain reader and go through that gate only when it gives none. Nothing here keeps state between
 * calls.
 */
#include "server/service/Requests.h"

#include "server/service/PlainSaveBody.h"

#include <unordered_set>

namespace server {
namespace {

using json = nlohmann::json;

// Parses a body after checking how deep it nests; null for an empty body.
std::optional<json> ParseBody(std::string_view body, const RequestLimits& limits, std::string& error) {
    // Measured on the raw text, so a body that nests too deeply is refused before any tree is
    // built for it.
    if (!JsonDepthWithin(body, limits.maxJsonDepth)) {
        error = "request body nests too deeply";
        return std::nullopt;
    }
    if (body.empty()) return json(nullptr);
    // A member named twice in one object: readers disagree on which one counts, so the body
    // means nothing certain and is refused whole.
    std::vector<std::unordered_set<std::string>> objects;
    // Keeps the first repeated name only, for the message.
    std::string twice;
    // The final `false` turns parse exceptions off: broken text comes back as a discarded value
    // instead.
    json out = json::parse(
        body,
        [&](int, json::parse_event_t event, json& parsed) {
            // One set of names per object still open, innermost last. {"a": {"a": 1}} passes
            // because each "a" lands in its own set; {"a": 1, "a": 2} fails the second insert and
            // sets `twice` to "a".
            if (event == json::parse_event_t::object_start) objects.emplace_back();
            else if (event == json::parse_event_t::object_end) objects.pop_back();
            else if (event == json::parse_event_t::key && !objects.empty() &&
                     !objects.back().insert(parsed.get<std::string>()).second && twice.empty()) {
                twice = parsed.get<std::string>();
            }
            // True keeps the value in the tree; the callback only watches.
            return true;
        },
        false);
    // Tested before `twice`, so a body that is both broken and repetitive is reported as not JSON.
    if (out.is_discarded()) {
        error = "request body is not JSON";
        return std::nullopt;
    }
    if (!twice.empty()) {
        error = "request body names \"" + twice + "\" twice in one object";
        return std::nullopt;
    }
    return out;
}

}  // namespace

bool JsonDepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // An escaped character cannot end the string: in "a\"{" the backslash sets `escaped`,
            // the quote after it is passed over, and the brace is still text.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '{' || c == '[') {
            // With maxDepth 16, the sixteenth open bracket passes and the seventeenth stops the
            // scan.
            if (++depth > maxDepth) return false;
        } else if (c == '}' || c == ']') {
            // Kinds of bracket are not matched here; ParseBody's parser refuses text where they do
            // not pair up.
            --depth;
        }
    }
    return true;
}

std::optional<json> ReadFunctionData(std::string_view body, const RequestLimits& limits, std::string& error) {
    auto request = ParseBody(body, limits, error);
    if (!request) return std::nullopt;
    // Null passes: an empty body and a literal null both end as null data.
    if (!request->is_null() && !request->is_object()) {
        error = "request body must be an object";
        return std::nullopt;
    }
    if (request->is_object()) {
        // Moved out rather than copied, as the rest of the tree dies with this call.
        if (auto data = request->find("data"); data != request->end()) return std::move(*data);
    }
    return json(nullptr);
}

std::optional<PlayerRecord> ReadUpdateRequest(std::string_view body, const RequestLimits& limits, std::string& error) {
    // The game's own saves are read straight from the text; anything else through the JSON tree.
    if (auto plain = ReadPlainSaveBody(body, limits)) return plain;
    // The full reading starts again from the text and is what sets `error`.
    const auto data = ReadFunctionData(body, limits, error);
    if (!data) return std::nullopt;
    return ParseUpdateData(*data, limits.record, error);
}

std::optional<std::vector<StoredEvent>> ReadEventsRequest(std::string_view body, const RequestLimits& limits,
                                                          const std::string& userId, std::string& error) {
    auto request = ParseBody(body, limits, error);
    if (!request) return std::nullopt;
    if (!request->is_object()) {
        error = "request body must be an object";
        return std::nullopt;
    }
    auto list = request->find("events");
    if (list == request->end() || !list->is_array()) {
        error = "events must be an array";
        return std::nullopt;
    }
    if (list->size() > limits.maxEventsPerRequest) {
        error = "too many events";
        return std::nullopt;
    }
    // Points into the parsed tree, so the result is good only while `request` lives. Null stands
    // for missing, not text, or longer than maxTextLength bytes; exactly that length passes.
    auto text = [&](const json& object, const char* member) -> const std::string* {
        auto it = object.find(member);
        if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().size() > limits.maxTextLength) {
            return nullptr;
        }
        return &it->get_ref<const std::string&>();
    };
    std::vector<StoredEvent> events;
    events.reserve(list->size());
    for (const auto& item : *list) {
        const std::string* name = item.is_object() ? text(item, "name") : nullptr;
        if (!name || name->empty()) {
            error = "every event needs a name";
            return std::nullopt;
        }
        StoredEvent event;
        event.name = *name;
        // Missing or null params give an event without any.
        if (auto params = item.find("params"); params != item.end() && !params->is_null()) {
            if (!params->is_array() || params->size() > limits.maxParamsPerEvent) {
                error = "event params must be a short array";
                return std::nullopt;
            }
            for (const auto& p : *params) {
                const std::string* key = p.is_object() ? text(p, "name") : nullptr;
                const std::string* value = p.is_object() ? text(p, "value") : nullptr;
                // An empty value is accepted, unlike an empty event name. A "userUID" param needs
                // a text value too, although that value is then replaced.
                if (!key || !value) {
                    error = "every event param needs a text name and value";
                    return std::nullopt;
                }
                // The event belongs to whoever holds the token; the body cannot name someone else.
                event.params.emplace_back(*key, *key == "userUID" ? userId : *value);
            }
        }
        events.push_back(std::move(event));
    }
    return events;
}

}  // namespace server
