#pragma once
#include <string>
#include <vector>

namespace engine::ads {

// One call made into a simulated advert SDK, with its arguments as text.
struct AdCall {
    std::string name;
    std::vector<std::string> args;
};

// Every call made into one simulated SDK, in order, so tests can check what the game asked.
class AdCallRecord {
public:
    void Record(std::string name, std::vector<std::string> args = {});
    void Clear() { calls_.clear(); }

    const std::vector<AdCall>& Calls() const { return calls_; }
    // The call names in order.
    std::vector<std::string> Names() const;
    int Count(const std::string& name) const;
    // Index of the first call of that name, -1 when there is none.
    int IndexOf(const std::string& name) const;
    // The most recent call of that name; nullptr when there is none.
    const AdCall* Last(const std::string& name) const;

private:
    std::vector<AdCall> calls_;
};

}  // namespace engine::ads
