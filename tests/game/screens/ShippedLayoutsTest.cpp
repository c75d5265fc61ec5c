// Every view and modal built on its shipped layout finds every element it names.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "ModalScreenFixture.h"
#include "game/screens/modal/MiniGameResultModal.h"
#include "game/screens/modal/MiniGameSelectModal.h"
#include "game/screens/modal/MiniGameTutorialModal.h"
#include "game/screens/modal/OptionModal.h"
#include "game/screens/modal/PictureModal.h"
#include "game/screens/modal/ProfileModal.h"
#include "game/screens/modal/PurchaseModal.h"
#include "game/screens/modal/ShopModal.h"
#include "game/screens/views/AlbumView.h"

namespace screens_test {
namespace {

using namespace Parvell::UI;

// Adds a way to swap the fixture's short test texts for the shipped ones. The element test keeps
// the short texts; the language test needs the real table.
class ShippedLayoutsTest : public ModalScreenFixture {
protected:
    // The shipped interface table in place of the fixture's test texts.
    static void UseShippedInterfaceTexts() {
        std::ifstream in(SourceFile("assets/Localization/UILocalizationTable.json"));
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        auto table = engine::LocalizationTable::Parse(text.str(), &error);
        // A failed assertion returns at once, before the table below is dereferenced, and that is
        // why this function returns void.
        ASSERT_TRUE(table) << error;
        engine::Localization::AddTable(std::move(*table));
    }
};

// The documents the main scene loads hold every element the album page and the modals name,
// and everything shows without an error.
TEST_F(ShippedLayoutsTest, TheMainSceneDocumentsHoldTheElementsTheViewsName) {
    StartGame();
    Screens::RegisterLocalizedTextAttribute();
    // Drops the lines logged during the start, so the checks below judge only what the views log.
    log.Clear();
    Keep(UIView::Create<AlbumView>(AddDocumentFile(kAlbumLayout).Self()));
    // The raw pointers stay good because the layout names are constants that live as long as the
    // program. The tutorial modal is the only one in the mini-game layout.
    const std::pair<const char*, const char*> modals[] = {
        {"pictureModal", kModalLayout.c_str()},         {"purchaseModal", kModalLayout.c_str()},
        {"shopModal", kModalLayout.c_str()},            {"optionModal", kModalLayout.c_str()},
        {"profileModal", kModalLayout.c_str()},         {"miniGameSelectModal", kModalLayout.c_str()},
        {"miniGameResultModal", kModalLayout.c_str()},  {"minigameTutorialModal", kMiniGameLayout.c_str()}};
    for (const auto& [name, layout] : modals) {
        // Each layout is loaded at its first use and shared after that, so the eight names add
        // only two documents to the album's.
        const auto top = FindModal(name, layout);
        ASSERT_TRUE(top) << layout << ": " << name;
    }
    for (Element* doc : panel.Documents()) {
        EXPECT_FALSE(doc->StyleSheets().empty()) << doc->Name() << " carries its style sheets";
        // The message is built only when the check fails, so front() is never called on an empty
        // list of errors.
        for (const auto& sheet : doc->StyleSheets()) EXPECT_TRUE(sheet->Errors().empty()) << doc->Name() << ": " << sheet->Errors().front();
    }
    // A view looks up its elements while it is created, and a missing one is reported as a log
    // line. So all are created first, and the log is searched before any is shown.
    Keep(UIView::Create<PictureModal>(FindModal("pictureModal")));
    Keep(UIView::Create<PurchaseModal>(FindModal("purchaseModal")));
    Keep(UIView::Create<ShopModal>(FindModal("shopModal")));
    Keep(UIView::Create<OptionModal>(FindModal("optionModal")));
    Keep(UIView::Create<ProfileModal>(FindModal("profileModal")));
    Keep(UIView::Create<MiniGameSelectModal>(FindModal("miniGameSelectModal")));
    Keep(UIView::Create<MiniGameResultModal>(FindModal("miniGameResultModal")));
    Keep(UIView::Create<MiniGameTutorialModal>(FindModal("minigameTutorialModal", kMiniGameLayout)));
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("the layout has no element"), std::string::npos) << line.text;
    for (auto& view : views) view->Show();
    // One frame of a sixtieth of a second, so errors from the first update are caught along with
    // those from Show.
    panel.Update(1.0f / 60);
    // Only errors count here; warnings, such as those for keys without a test text, may appear.
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// Texts the layouts leave to the text tables, read in each language as a player meets them.
TEST_F(ShippedLayoutsTest, LayoutTextsComeFromTheTextTablesInEveryLanguage) {
    StartGame();
    Screens::RegisterLocalizedTextAttribute();
    UseShippedInterfaceTexts();
    const auto* table = engine::Localization::GetTable("UILocalizationTable");
    ASSERT_NE(table, nullptr);
    const auto& languages = engine::Localization::AvailableLanguages();
    for (int index = 0; index < static_cast<int>(languages.size()); ++index) {
        const std::string& language = languages[static_cast<std::size_t>(index)];
        SCOPED_TRACE(language);
        // Selected before the documents are loaded, so the texts they take from the tables come in
        // this language.
        engine::Localization::SetSelectedLanguage(index);
        // Both documents are loaded afresh for each language and never join the panel. They are
        // declared before the views made on them, so the views are destroyed first.
        auto album = engine::ui::DocumentLoader::LoadFile(SourceFile(kAlbumLayout));
        auto modal = engine::ui::DocumentLoader::LoadFile(SourceFile(kModalLayout));
        ASSERT_TRUE(album.root && modal.root);
        auto option = UIView::Create<OptionModal>(modal.root->Q("optionModal"));
        auto result = UIView::Create<MiniGameResultModal>(modal.root->Q("miniGameResultModal"));
        // The first value is the score and the third the highest fever, as the two labels checked
        // below show.
        result->SetReward(1234, 0, 7, -1);
        // Builds the expected text from the table's own pattern and the current culture, so no
        // language's wording or number style is written into the test. A missing pattern gives the
        // key, which makes the comparison fail.
        auto format = [&](const char* key, std::int64_t value) {
            const std::string* pattern = table->Find(key, language);
            return pattern ? engine::FormatText(*pattern, {value}, engine::Localization::CurrentCulture()) : std::string(key);
        };
        std::vector<std::string> headings;
        // Calls itself for each child, which needs a named std::function; a lambda held in auto
        // could not refer to itself. It visits parents before children and siblings in order, so
        // the headings come out in layout order.
        std::function<void(Element&)> collect = [&](Element& e) {
            auto* label = dynamic_cast<Label*>(&e);
            if (label && e.HasClass("grade-title")) headings.push_back(label->Text());
            for (std::size_t i = 0; i < e.ChildCount(); ++i) collect(*e.RawChild(i));
        };
        collect(*album.root);
        // Headings are matched to grades by position. A missing one becomes an empty text, so the
        // test fails with a message and does not read past the end.
        const std::pair<std::string, std::string> cases[] = {
            {headings.size() > 0 ? headings[0] : "", "GRADE_COMMON"},
            {headings.size() > 1 ? headings[1] : "", "GRADE_UNCOMMON"},
            {headings.size() > 2 ? headings[2] : "", "GRADE_RARE"},
            {headings.size() > 3 ? headings[3] : "", "GRADE_EPIC"},
            {TextOf(*modal.root, "packageLabel"), "COIN_REWARD_DOUBLED"},
            {TextOf(*modal.root, "randomPhotoLabel"), "RANDOM_PHOTO"}};
        EXPECT_EQ(headings.size(), 4u);
        EXPECT_EQ(TextOf(*modal.root, "scoreLabel"), format("RESULT_SCORE", 1234));
        EXPECT_EQ(TextOf(*modal.root, "maxFeverLabel"), format("RESULT_MAX_FEVER", 7));
        if (language != "en") {
            // Comparing with the table cannot show that a pattern was left in English, since both
            // sides would agree; this check can.
            EXPECT_EQ(TextOf(*modal.root, "scoreLabel").find("Score"), std::string::npos);
        }
        for (const auto& [shown, key] : cases) {
            const std::string* text = table->Find(key, language);
            ASSERT_NE(text, nullptr) << key;
            // An empty table text would match an empty label, so it is ruled out separately.
            EXPECT_FALSE(text->empty()) << key;
            EXPECT_EQ(shown, *text) << key;
        }
    }
    // The background switch is on while the player's own photos cycle; its text says so.
    EXPECT_NE(table->Find("RANDOM_PHOTO", "en")->find("My Photos"), std::string::npos);
}

}  // namespace
}  // namespace screens_test
