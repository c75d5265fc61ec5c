// Every view and modal built on its shipped layout finds every element it names.
#include <gtest/gtest.h>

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

class ShippedLayoutsTest : public ModalScreenFixture {};

// The documents the main scene loads hold every element the album page and the modals name,
// and everything shows without an error.
TEST_F(ShippedLayoutsTest, TheMainSceneDocumentsHoldTheElementsTheViewsName) {
    StartGame();
    Screens::RegisterLocalizedTextAttribute();
    log.Clear();
    Keep(UIView::Create<AlbumView>(AddDocumentFile(kAlbumLayout).Self()));
    const std::pair<const char*, const char*> modals[] = {
        {"pictureModal", kModalLayout.c_str()},         {"purchaseModal", kModalLayout.c_str()},
        {"shopModal", kModalLayout.c_str()},            {"optionModal", kModalLayout.c_str()},
        {"profileModal", kModalLayout.c_str()},         {"miniGameSelectModal", kModalLayout.c_str()},
        {"miniGameResultModal", kModalLayout.c_str()},  {"minigameTutorialModal", kMiniGameLayout.c_str()}};
    for (const auto& [name, layout] : modals) {
        const auto top = FindModal(name, layout);
        ASSERT_TRUE(top) << layout << ": " << name;
    }
    for (Element* doc : panel.Documents()) {
        EXPECT_FALSE(doc->StyleSheets().empty()) << doc->Name() << " carries its style sheets";
        for (const auto& sheet : doc->StyleSheets()) EXPECT_TRUE(sheet->Errors().empty()) << doc->Name() << ": " << sheet->Errors().front();
    }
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
    panel.Update(1.0f / 60);
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace screens_test
