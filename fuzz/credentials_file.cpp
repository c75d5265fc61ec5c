// The credentials file lives in the player's data folder: any bytes in it must load as the
// signed-in user or be moved aside as damaged (and count as none), never crash.
#include <cstddef>
#include <cstdint>

#include "engine/backend/Credentials.h"
#include "engine/base/Log.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file = fuzzsupport::TempFolder() / "credentials.json";
    engine::Log::Capture quiet;
    fuzzsupport::WriteFile(file, fuzzsupport::Text(data, size));
    engine::backend::CredentialsFile credentials(file.string());
    if (auto user = credentials.Load()) credentials.Save(*user);
    return 0;
}
