#pragma once
#include "engine/core/SystemServices.h"

namespace engine {

// The system's browser and clipboard through SDL (a window session).
class SdlSystemServices final : public SystemServices {
public:
    bool OpenURL(const std::string& url, std::string& why) override;
    void SetClipboardText(const std::string& text) override;
};

}  // namespace engine
