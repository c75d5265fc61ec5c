#pragma once
#include <any>
#include <string>

namespace Parvell::Core {

// The shape of an event-bus listener.
class INotifyHandler {
public:
    virtual ~INotifyHandler() = default;
    virtual void OnNotify(const std::string& key, const std::any& data) = 0;
};

}  // namespace Parvell::Core
