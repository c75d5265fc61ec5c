// The busy overlay on its shipped layout, driven by the panel's frame clock.
#include <gtest/gtest.h>

#include <cmath>

#include "ModalScreenFixture.h"
#include "game/screens/views/LoadingView.h"

namespace screens_test {
namespace {

using Parvell::UI::LoadingView;
using Parvell::UI::UIView;

class LoadingViewTest : public ModalScreenFixture {
protected:
    void SetUp() override {
        ModalScreenFixture::SetUp();
        root = &AddDocumentFile("assets/UI/Layout/Loading.xml");
        view = &Keep(UIView::Create<LoadingView>(root->Self()));
        icon = root->Q("loading");
        ASSERT_TRUE(icon);
    }
    // Runs the panel for `seconds` of 60 Hz frames.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) panel.Update(1.0f / 60);
    }
    float Angle() const { return icon->Resolved().Rotate(); }

    Element* root = nullptr;
    LoadingView* view = nullptr;
    ElementRef<Element> icon;
};

// However long the wait, the icon turns at one turn a second for as long as it shows.
TEST_F(LoadingViewTest, TheSpinnerTurnsForAsLongAsItShows) {
    UIEvents::OnShowLoading();
    Run(0.25);
    float last = Angle();
    for (int step = 1; step <= 24; ++step) {  // six seconds in quarter seconds
        Run(0.25);
        const float now = Angle();
        SCOPED_TRACE("after " + std::to_string(0.25 * (step + 1)) + " s");
        EXPECT_GT(now - last, 60.0f);  // about 90 degrees a quarter second
        EXPECT_LT(now - last, 120.0f);
        last = now;
    }
    // Hidden, it stops; shown again, it turns again.
    UIEvents::OnHideLoading();
    Run(2);
    const float rest = Angle();
    Run(1);
    EXPECT_EQ(Angle(), rest);
    UIEvents::OnShowLoading();
    Run(1.5);
    const float before = Angle();
    Run(0.5);
    EXPECT_GT(Angle() - before, 120.0f);
}

}  // namespace
}  // namespace screens_test
