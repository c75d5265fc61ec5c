/*
 * Gives UI tests a laid-out panel from a string of markup, and a rectangle check with a small
 * tolerance. The constructor parses the markup, hands the tree to the panel and runs a layout, so
 * styles and rectangles can be read at once.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Document.h"
#include "engine/ui/Panel.h"

namespace uitest {

// A panel of 400x300 with one document built from `body` (inside a <UI> root), styled and laid out.
struct PanelFixture {
    engine::ui::Panel panel;
    engine::ui::Element* root = nullptr;
    std::vector<std::string> errors;

    explicit PanelFixture(const std::string& body, engine::Vec2 size = {400, 300}) {
        panel.SetSize(size);
        auto doc = engine::ui::DocumentLoader::Parse("<UI>" + body + "</UI>");
        // Kept but not checked, so a test may parse faulty markup and inspect the messages.
        errors = doc.errors;
        // The panel owns the tree from here; root only points into it.
        root = &panel.AddDocument(std::move(doc.root));
        panel.UpdateLayout();
    }
    template <class T = engine::ui::Element>
    T& Get(const std::string& name) {
        auto ref = root->Q<T>(name);
        if (!ref) throw std::runtime_error("no element " + name);
        return *ref;
    }
};

inline void ExpectRect(const engine::Rect& actual, const engine::Rect& expected, const std::string& what) {
    constexpr float eps = 0.01f;
    EXPECT_NEAR(actual.x, expected.x, eps) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, eps) << what << " y";
    EXPECT_NEAR(actual.w, expected.w, eps) << what << " w";
    EXPECT_NEAR(actual.h, expected.h, eps) << what << " h";
}

}  // namespace uitest
