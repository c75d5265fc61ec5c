/*
 * Loads CSV tables in coroutines, either from the bundle folder held in one process-wide pointer
 * or from the persistent data folder. Both ways end in ParseCsvText, which spreads the rows over
 * frames and hands the finished table to the callback. LoadAssetBundle must have succeeded before
 * a bundle load; otherwise that load ends without calling back.
 */
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "framework/toolkit/Toolkit.h"

namespace Parvell::Util {
namespace {

std::filesystem::path g_streamingAssets = "assets";
std::unique_ptr<AssetBundle> g_loadedAssetBundle;  // stays loaded for the rest of the run
constexpr std::int32_t kRowsPerFrame = 500;

}  // namespace

void Toolkit::SetStreamingAssetsPath(std::filesystem::path path) { g_streamingAssets = std::move(path); }
const std::filesystem::path& Toolkit::StreamingAssetsPath() { return g_streamingAssets; }
const AssetBundle* Toolkit::LoadedAssetBundle() { return g_loadedAssetBundle.get(); }
void Toolkit::UnloadAssetBundle() { g_loadedAssetBundle.reset(); }

engine::Routine Toolkit::LoadAssetBundle(std::string bundleName, std::function<void()> onLoaded) {
    // Once a bundle is held, bundleName is ignored and onLoaded runs at once; switching to another
    // bundle needs UnloadAssetBundle first.
    if (!g_loadedAssetBundle) {
        const std::filesystem::path root = g_streamingAssets / "Android" / bundleName;
        std::error_code ec;
        // A missing folder ends the routine without onLoaded. The pointer stays null, so a later
        // call tries again.
        if (!std::filesystem::is_directory(root, ec)) co_return;
        g_loadedAssetBundle = std::make_unique<AssetBundle>(root);
    }
    if (onLoaded) onLoaded();
}

engine::Routine Toolkit::LoadCSV(std::string fileName, CsvCallback callback) {
    co_yield LoadCSVFromBundle(std::move(fileName), std::move(callback));
}

engine::Routine Toolkit::LoadCSVFromBundle(std::string fileName, CsvCallback callback) {
    if (!g_loadedAssetBundle) co_return;
    // The text is the routine's own copy, so unloading the bundle while rows are still being
    // parsed does not disturb it.
    std::optional<std::string> text = g_loadedAssetBundle->LoadText(fileName + ".csv");
    if (!text) co_return;
    co_yield ParseCsvText(std::move(*text), std::move(callback));
}

engine::Routine Toolkit::LoadCSVFromResources(std::string fileName, CsvCallback callback) {
    const std::filesystem::path path =
        std::filesystem::path(engine::Application::PersistentDataPath()) / "Resources" / "CSV" / (fileName + ".csv");
    std::optional<std::string> text = ReadWholeFile(path);
    if (!text) co_return;
    co_yield ParseCsvText(std::move(*text), std::move(callback));
}

engine::Routine Toolkit::ParseCsvText(std::string text, CsvCallback callback) {
    CsvReader reader(std::move(text));
    if (!reader.ReadHeader()) co_return;
    while (true) {
        bool more = false;
        try {
            more = reader.ReadRow();
        } catch (const std::exception& e) {
            // A broken header is a data fault: say so and hand out nothing.
            engine::Log::Error(std::string("CSV load stopped: ") + e.what());
            co_return;
        }
        if (!more) break;
        // The reader lives in the coroutine frame and keeps its position across the pause: 1200
        // rows pause twice, after 500 and after 1000.
        if (reader.RowCount() % kRowsPerFrame == 0) co_yield engine::NextFrame{};
    }
    // Text with a header but no data rows still calls back, with an empty table.
    if (callback) callback(reader.TakeTable());
}

}  // namespace Parvell::Util
