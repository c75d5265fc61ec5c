#pragma once
#include "engine/core/SystemServices.h"

namespace engine {

// The desktop's browser (its opener, engine/platform/LinkOpener) and SDL's clipboard.
class SdlSystemServices final : public SystemServices {
public:
    void OpenLink(const std::string& url, std::function<void(bool opened, const std::string& why)> done) override;
    void SetClipboardText(const std::string& text) override;
};

}  // namespace engine
