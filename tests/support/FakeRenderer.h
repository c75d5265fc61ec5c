/*
 * Stands in for a real renderer by keeping a record of textures instead of pictures. The load and
 * create calls go through AddTexture, which files a size under a fresh id, and the size and
 * opacity queries read those records back. The bookkeeping is public, so a test can inspect or
 * preset it directly.
 */
#pragma once
// A renderer for tests that draws nothing: textures of given sizes, some of them opaque, text
// 10 pixels wide per character and 20 high, and a count of the texts it measured.
#include <map>
#include <set>
#include <string>

#include "engine/render/Renderer.h"

namespace testsupport {

class FakeRenderer : public engine::Renderer {
public:
    // A texture of the size; opaque ones report IsOpaque.
    engine::TextureId AddTexture(int width, int height, bool opaque) {
        // The id is used before it advances: the first call files its size under 1, returns 1 and
        // leaves next at 2.
        sizes[next] = {width, height};
        if (opaque) opaques.insert(next);
        return next++;
    }

    engine::TextureId LoadTexture(const std::string&) override { return AddTexture(16, 16, false); }
    engine::TextureId CreateTexture(int width, int height, const std::vector<std::uint8_t>&) override {
        return AddTexture(width, height, false);
    }
    engine::TextureId CreateRenderTarget(int width, int height) override { return AddTexture(width, height, false); }
    // An unknown id erases nothing, and as ids are not reused, a later texture cannot inherit an
    // old size.
    void DestroyTexture(engine::TextureId id) override { sizes.erase(id); }
    engine::TextureSize GetTextureSize(engine::TextureId id) const override {
        auto it = sizes.find(id);
        // Uses find because operator[] would insert an entry, which a const method cannot do; an
        // unknown id gives a default TextureSize.
        return it == sizes.end() ? engine::TextureSize{} : it->second;
    }
    bool IsOpaque(engine::TextureId id) const override { return opaques.count(id) > 0; }
    void SetRenderTarget(engine::TextureId) override {}
    void Clear(engine::Color) override {}
    void FillRect(engine::Rect, engine::Color) override {}
    void FillRoundedRect(engine::Rect, float, engine::Color) override {}
    void DrawRectOutline(engine::Rect, float, engine::Color) override {}
    void DrawRoundedOutline(engine::Rect, float, float, engine::Color) override {}
    void DrawTexture(engine::TextureId, engine::Rect, engine::Color, std::optional<engine::Rect>, float) override {}
    void SetClipRect(std::optional<engine::Rect>) override {}
    engine::Vec2 MeasureText(const std::string& utf8, float, bool) override {
        ++measured;
        // size() counts bytes, so "abc" measures 30 by 20, and a letter taking two bytes in UTF-8
        // adds 20.
        return {10.0f * static_cast<float>(utf8.size()), 20};
    }
    void DrawText(const std::string&, float, bool, engine::Vec2, engine::Color) override {}
    void BeginFrame() override {}
    void Present() override {}
    std::vector<std::uint8_t> ReadPixels(int& width, int& height) override {
        width = height = 0;
        return {};
    }
    bool SavePNG(const std::string&) override { return false; }

    std::map<engine::TextureId, engine::TextureSize> sizes;
    std::set<engine::TextureId> opaques;
    int measured = 0;
    engine::TextureId next = 1;
};

}  // namespace testsupport
