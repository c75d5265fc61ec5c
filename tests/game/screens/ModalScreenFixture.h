#pragma once
// The game state of RulesFixture plus one UI panel: views built on the shipped layouts, driven
// by synthetic pointer presses, with short test texts for the keys the tests read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Localization.h"
#include "engine/assets/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Document.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "framework/ui/UIView.h"
#include "engine/settings/SettingsStore.h"
#include "game/screens/components/ScreenHelpers.h"
#include "game/screens/components/ViewElements.h"
#include "support/RulesFixture.h"

namespace screens_test {

using engine::ui::Button;
using engine::ui::Element;
using engine::ui::ElementRef;
using engine::ui::Label;
using Parvell::UI::Event::UIEvents;

inline std::string SourceFile(const std::string& relative) { return std::string(LUMARO_SOURCE_DIR) + "/" + relative; }

// The layouts the main scene loads.
inline const std::string kAlbumLayout = "assets/UI/Layout/Album.xml";
inline const std::string kModalLayout = "assets/UI/Layout/Modal.xml";
inline const std::string kMiniGameLayout = "assets/UI/Layout/MiniGame.xml";

class ModalScreenFixture : public rules_test::RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        engine::Localization::Reset();
        engine::LocalizationTable ui("UILocalizationTable");
        for (const auto& [key, text] : UiTexts()) ui.Set(key, "en", text);
        engine::Localization::AddTable(std::move(ui));
        engine::LocalizationTable csv("CSVLocalizationTable");
        csv.Set("1", "en", "Name");
        csv.Set("2", "en", "Job");
        engine::Localization::AddTable(std::move(csv));
        // The layouts name their fixed texts by key, as the main scene reads them.
        Parvell::UI::Screens::RegisterLocalizedTextAttribute();
        panel.SetSize({1080, 1920});
        // Keys without a test text show themselves.
        leftOut.Any(engine::LogLevel::Warning, "in UILocalizationTable, showing the key");
    }
    void TearDown() override {
        views.clear();  // before the managers and the panel go
        sharedDocuments.clear();
        panelPtr.reset();
        RulesFixture::TearDown();
        engine::Localization::Reset();
    }

    // Texts that show their arguments, so the tests can read what was passed.
    static std::vector<std::pair<std::string, std::string>> UiTexts() {
        return {{"UNLOCK_FREE_FEVER_STREAK", "free:{0}:{1}"},
                {"UNLOCK_FREE_ALL_ALBUM", "all:{0}"},
                {"COIN_COUNT", "coin:{0}"},
                {"DIA_COUNT", "dia:{0}"},
                {"HEART_COUNT", "heart:{0}"},
                {"COUNT_GENERIC", "x{0}"},
                {"REQUIRE_FEVER_STREAK", "fever:{0}"},
                {"REQUIRE_ALBUM_COUNT", "album:{0}"},
                {"CHARACTER_PROFILE_STATS", "{0}|{1}|{2}|{3}|{4}|{5}|{6}"},
                {"STUN_PENALTY", "stun:{0}"},
                {"RESULT_SCORE", "Score : {0}"},
                {"RESULT_MAX_FEVER", "Max Fever : {0}"}};
    }

    // A document of its own for a layout the main scene loads ("assets/UI/Layout/Album.xml").
    Element& AddDocumentFile(const std::string& relative) {
        auto doc = engine::ui::DocumentLoader::LoadFile(SourceFile(relative));
        EXPECT_TRUE(doc.errors.empty()) << relative << ": " << (doc.errors.empty() ? "" : doc.errors.front());
        Element& root = panel.AddDocument(std::move(doc.root));
        panel.UpdateLayout();
        return root;
    }
    // The document of that layout, loaded once and shared by every modal the test makes on it.
    // In the modal document every modal starts hidden, as the interface's views keep them.
    Element& SharedDocument(const std::string& relative) {
        for (const auto& [file, root] : sharedDocuments)
            if (file == relative) return *root;
        Element& root = AddDocumentFile(relative);
        if (relative == kModalLayout) HideModals(root);
        sharedDocuments.emplace_back(relative, &root);
        panel.UpdateLayout();
        return root;
    }
    static void HideModals(Element& e) {
        for (std::size_t i = 0; i < e.ChildCount(); ++i) {
            Element* child = e.RawChild(i);
            if (child->HasClass("modal")) child->Style().SetDisplay(engine::ui::Display::None);
            else HideModals(*child);
        }
    }
    // A modal's top element, found in its document as the interface finds it
    // (modalRoot->Q("shopModal")); none when the layout lacks it.
    ElementRef<Element> FindModal(const std::string& topName, const std::string& layout = kModalLayout) {
        auto top = SharedDocument(layout).Q(topName);
        EXPECT_TRUE(top) << layout << " has no element " << topName;
        return top;
    }
    template <class T>
    T& Keep(std::unique_ptr<T> view) {
        T& ref = *view;
        views.push_back(std::move(view));
        return ref;
    }
    template <class T>
    T& CreateModal(const std::string& topName, const std::string& layout = kModalLayout) {
        return Keep(Parvell::UI::UIView::Create<T>(FindModal(topName, layout)));
    }

    // A press and release at the centre of the element (it must be shown and on top there).
    void Click(const ElementRef<Element>& element) {
        ASSERT_TRUE(element) << "no element to click";
        panel.UpdateLayout();
        const engine::Rect r = element->WorldBound();
        const engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
        ASSERT_EQ(panel.Pick(at) != nullptr, true) << element->Name() << " is not under the pointer";
        panel.PointerDown(at);
        panel.PointerUp(at);
    }
    void Click(Element& root, const std::string& name) { Click(root.Q(name)); }
    // Pointer down at `from`, up `dx` pixels to the side (and `dy` down).
    void Swipe(engine::Vec2 from, float dx, float dy = 0) {
        panel.UpdateLayout();
        panel.PointerDown(from);
        panel.PointerMove({from.x + dx / 2, from.y + dy / 2});
        panel.PointerUp({from.x + dx, from.y + dy});
    }

    static std::string TextOf(const Element& root, const std::string& name) {
        auto label = root.Q<Label>(name);
        return label ? label->Text() : "<no " + name + ">";
    }
    static bool Displayed(const ElementRef<Element>& element) {
        const auto d = element->Style().Display();
        return !d || *d != engine::ui::Display::None;
    }
    static std::string ImageOf(const ElementRef<Element>& element) {
        return Parvell::UI::Screens::BackgroundImagePath(*element);
    }

    engine::Log::Capture log;  // keeps the start-up's declared lines out of the test output
    std::unique_ptr<engine::ui::Panel> panelPtr = std::make_unique<engine::ui::Panel>();
    engine::ui::Panel& panel = *panelPtr;
    std::vector<std::unique_ptr<Parvell::UI::UIView>> views;
    std::vector<std::pair<std::string, Element*>> sharedDocuments;
};

}  // namespace screens_test
