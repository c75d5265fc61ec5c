// Layout documents ship as files that modders and translators may edit: any text must load (or
// be logged as broken), then style, lay out, take a pointer and draw without crashing or
// hanging.
#include <cstddef>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Document.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PanelRenderer.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::NullRenderer renderer(1080, 1920);
    engine::Log::Capture quiet;  // broken documents are logged; keep the fuzzer's output readable
    auto loaded = engine::ui::DocumentLoader::Parse(fuzzsupport::Text(data, size), "fuzz.xml");

    engine::ui::Panel panel;
    panel.SetSize({1080, 1920});
    panel.AddDocument(std::move(loaded.root));
    panel.Update(1.0f / 60);
    panel.PointerDown({540, 960});
    panel.Update(0.25f);  // halfway through the usual transitions
    panel.PointerUp({540, 960});
    panel.Update(1.0f);

    engine::ui::PanelRenderer drawer;
    drawer.SetImageResolver([](engine::Renderer&, const std::string&) { return engine::TextureId{0}; });
    drawer.Draw(panel, renderer);
    return 0;
}
