#pragma once
#include "framework/patterns/Singleton.h"
#include "game/online/AnalyticsLogType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Parvell::Manager {

// A parameter value as handed to the analytics calls; turned into text when the event is sent.
// Absent (nullptr) is sent as the empty text.
class AnalyticsValue {
public:
    AnalyticsValue(std::nullptr_t) {}
    AnalyticsValue(std::string text) : _text(std::move(text)) {}
    AnalyticsValue(const char* text) : _text(text ? std::optional<std::string>(text) : std::nullopt) {}
    AnalyticsValue(std::string_view text) : _text(std::string(text)) {}
    AnalyticsValue(bool value) : _text(value ? "True" : "False") {}
    AnalyticsValue(int value) : _text(std::to_string(value)) {}
    AnalyticsValue(long value) : _text(std::to_string(value)) {}
    AnalyticsValue(long long value) : _text(std::to_string(value)) {}
    AnalyticsValue(unsigned value) : _text(std::to_string(value)) {}

    std::string Text() const { return _text.value_or(""); }
    bool IsAbsent() const { return !_text.has_value(); }

private:
    std::optional<std::string> _text;
};

// Parameters in insertion order (the order they appear in the event).
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// Sends the game's analytics events through the back end. Holds no state.
class AnalyticsManager : public Core::Singleton<AnalyticsManager> {
public:
    // Sends one event; no map sends the name alone.
    void LogEvent(AnalyticsLogType analyticsLogType, const std::optional<AnalyticsParameters>& parameters);
    // "userUID" (empty while nobody is signed in), "storeName" = "None", "version".
    AnalyticsParameters CreateAccountParameters() const;
    void AccountLog(AnalyticsLogType analyticsLogType, const std::optional<AnalyticsParameters>& addedParams = {});
    void ADLog(AnalyticsLogType analyticsLogType, const std::string& rewardType);
    // `collectionMethod` is the member name of the photo's CollectionMethod ("FullCollection").
    void PurchasePhotoLog(const std::string& photoId, std::string_view collectionMethod);
};

}  // namespace Parvell::Manager
