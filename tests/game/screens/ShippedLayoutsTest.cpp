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

TEST_F(ShippedLayoutsTest, EveryLayoutLoadsAndHoldsTheElementsItsViewNames) {
    StartGame();
    log.Clear();
    Keep(UIView::Create<AlbumView>(AddDocumentFile("assets/UI/AlbumView.xml").Self()));
    const std::pair<const char*, const char*> modals[] = {
        {"PictureModal", "pictureModal"},       {"PurchaseModal", "purchaseModal"},
        {"ShopModal", "shopModal"},             {"OptionModal", "optionModal"},
        {"ProfileModal", "profileModal"},       {"MiniGameSelectModal", "miniGameSelectModal"},
        {"MiniGameResultModal", "miniGameResultModal"}, {"MiniGameTutorialModal", "minigameTutorialModal"}};
    for (const auto& [layout, name] : modals) {
        const auto top = AddModal(layout);
        ASSERT_TRUE(top) << layout;
        EXPECT_EQ(top->Name(), name) << layout;
        EXPECT_FALSE(top->StyleSheets().empty()) << layout << " carries its own style sheets";
        for (const auto& sheet : top->StyleSheets()) EXPECT_TRUE(sheet->Errors().empty()) << layout << ": " << sheet->Errors().front();
    }
    auto find = [&](const char* name) {
        for (Element* doc : panel.Documents())
            if (auto e = doc->Q(name)) return e;
        return ElementRef<Element>();
    };
    Keep(UIView::Create<PictureModal>(find("pictureModal")));
    Keep(UIView::Create<PurchaseModal>(find("purchaseModal")));
    Keep(UIView::Create<ShopModal>(find("shopModal")));
    Keep(UIView::Create<OptionModal>(find("optionModal")));
    Keep(UIView::Create<ProfileModal>(find("profileModal")));
    Keep(UIView::Create<MiniGameSelectModal>(find("miniGameSelectModal")));
    Keep(UIView::Create<MiniGameResultModal>(find("miniGameResultModal")));
    Keep(UIView::Create<MiniGameTutorialModal>(find("minigameTutorialModal")));
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("the layout has no element"), std::string::npos) << line.text;
    for (auto& view : views) view->Show();
    panel.Update(1.0f / 60);
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

using namespace Parvell::UI;

// The documents the main scene loads hold the same views.
TEST_F(ShippedLayoutsTest, TheMainSceneDocumentsHoldTheElementsTheViewsName) {
    StartGame();
    Screens::RegisterLocalizedTextAttribute();
    log.Clear();
    Keep(UIView::Create<AlbumView>(AddDocumentFile("assets/UI/Layout/Album.xml").Self()));
    Element& modals = AddDocumentFile("assets/UI/Layout/Modal.xml");
    Keep(UIView::Create<PictureModal>(modals.Q("pictureModal")));
    Keep(UIView::Create<PurchaseModal>(modals.Q("purchaseModal")));
    Keep(UIView::Create<ShopModal>(modals.Q("shopModal")));
    Keep(UIView::Create<OptionModal>(modals.Q("optionModal")));
    Keep(UIView::Create<ProfileModal>(modals.Q("profileModal")));
    Keep(UIView::Create<MiniGameSelectModal>(modals.Q("miniGameSelectModal")));
    Keep(UIView::Create<MiniGameResultModal>(modals.Q("miniGameResultModal")));
    Element& miniGame = AddDocumentFile("assets/UI/Layout/MiniGame.xml");
    Keep(UIView::Create<MiniGameTutorialModal>(miniGame.Q("minigameTutorialModal")));
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("the layout has no element"), std::string::npos) << line.text;
}

}  // namespace
}  // namespace screens_test
