/*
 * Taps a HUD built from a content template and steps frames to watch its panel fade, slide, pulse
 * and take or pass the pointer. SetUp loads the template and keeps the panel, its CanvasGroup and
 * a count of onShown calls. A test then queues input or calls the panel, lets Run advance the
 * animation and reads the result, so the expectations depend on how much time was stepped before
 * them.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiPanel.h"

namespace lf::test {
namespace {

// The sample HUD from content: a button opens a panel that fades and slides
// in, its close button sends it away again.
class PanelTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The loader has to be registered before the first Load of a Template on the next line.
        Template::RegisterLoader();
        hud = &Instantiate(*Assets::Load<Template>("ui/sample_hud.json"));
        panel = scene.Find("Hud/Panel");
        ASSERT_NE(panel, nullptr);
        group = panel->GetComponent<CanvasGroup>();
        panel->GetComponent<UiPanel>()->onShown.AddListener([this] { ++shown; });
        Run(0.1f);
    }
    void Run(float seconds) {
        // Steps whole frames, so Run(0.1f) is about six of them; rounding in the sum of sixtieths
        // can add one more, so checks should not hang on an exact frame.
        for (float t = 0; t < seconds; t += 1.0f / 60) loop.Frame(1.0f / 60);
    }
    Vec2 CentreOf(const char* path) {
        return scene.Find(path)->GetComponent<RectTransform>()->ScreenRect().center();
    }
    GameObject* hud = nullptr;
    GameObject* panel = nullptr;
    CanvasGroup* group = nullptr;
    int shown = 0;
};

TEST_F(PanelTest, OpensAndClosesThroughItsAnimatorBool) {
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_EQ(panel->GetComponent<RectTransform>()->anchoredPosition.y, -200);
    Tap(CentreOf("Hud/OpenButton"));
    Run(0.1f);
    EXPECT_GT(group->alpha, 0);
    EXPECT_LT(group->alpha, 1);
    EXPECT_FALSE(group->interactable) << "buttons wait for the panel to arrive";
    Run(0.3f);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->interactable);
    EXPECT_EQ(panel->GetComponent<RectTransform>()->anchoredPosition.y, 0);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(panel->GetComponent<Animator>()->GetBool("isActive"));
    Tap(CentreOf("Hud/Panel/CloseButton"));
    Run(0.3f);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(panel->GetComponent<UiPanel>()->IsActive());
    // Still 1, since closing the panel does not raise onShown.
    EXPECT_EQ(shown, 1);
}

TEST_F(PanelTest, PlaysOnRealTimeWhileTheGameIsPaused) {
    Time::SetTimeScale(0);
    panel->GetComponent<UiPanel>()->Active();
    Run(0.4f);
    // The scale is static and would outlast this test, and neither this fixture nor its base puts
    // it back.
    Time::SetTimeScale(1);
    EXPECT_EQ(group->alpha, 1);
}

TEST_F(PanelTest, TriggerPlaysAOneOffPulse) {
    panel->GetComponent<UiPanel>()->Trigger("Pulse");
    Run(0.15f);
    EXPECT_GT(panel->transform().localScale().x, 1.05f);
    Run(0.4f);
    EXPECT_NEAR(panel->transform().localScale().x, 1, 1e-4f);
}

TEST_F(PanelTest, HiddenPanelLetsThePointerThrough) {
    EXPECT_EQ(events().Raycast(CentreOf("Hud/Panel/CloseButton")), nullptr) << "nothing else lies there";
    Tap(CentreOf("Hud/OpenButton"));
    Run(0.5f);
    EXPECT_EQ(events().Raycast(CentreOf("Hud/Panel/CloseButton")), scene.Find("Hud/Panel/CloseButton"));
}

}  // namespace
}  // namespace lf::test

namespace lf::test {
namespace {

TEST_F(PanelTest, CopiedHudDrivesItsOwnPanel) {
    GameObject& copy = Instantiate(*hud);
    Run(0.1f);
    Tap(CentreOf("Hud/OpenButton"));
    Run(0.4f);
    // Looked up from the copy's own transform, so this cannot be the original panel that group
    // points to.
    auto* copyGroup = copy.transform().Find("Panel")->gameObject().GetComponent<CanvasGroup>();
    EXPECT_EQ(copyGroup->alpha, 1) << "the copy's canvas was enabled last, so it lies on top";
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(DumpTree(copy).empty());
}

}  // namespace
}  // namespace lf::test
