/*
 * Sends pointer events through the event system and checks which object receives them: the topmost
 * target by drawing order, or the button above it in the hierarchy. Tests lay out rects around the
 * screen centre, queue presses, moves and lifts, and step a frame, since hooks and clicks wait for
 * it. Results are read from the fixture's click list or from TouchArea, which writes down the
 * hooks it gets in order.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/Text.h"

namespace lf::test {
namespace {

TEST_F(UiFixture, PressOnAButtonCoveredByAnotherTargetGoesToTheTopOne) {
    MakeButton("under", nullptr, Vec2(0), Vec2(400, 200));
    MakeButton("over", nullptr, Vec2(100, 0), Vec2(400, 200));
    Tap(Centre());
    EXPECT_EQ(clicks, (std::vector<std::string>{"over"})) << "the later sibling is drawn on top";
    // The lower button spans x 340 to 740 and the upper one 440 to 840, so the centre at 540 lies
    // in both, while 540 - 180 = 360 lies in the lower one alone.
    Tap(Centre() + Vec2(-180, 0));
    EXPECT_EQ(clicks, (std::vector<std::string>{"over", "under"})) << "where only the lower one lies";
}

TEST_F(UiFixture, PlainImageOverAButtonTakesThePointer) {
    MakeButton("button", nullptr, Vec2(0), Vec2(400, 200));
    RectTransform& cover = MakeRect("cover", nullptr, Vec2(0), Vec2(100, 100));
    Image& coverIm = cover.gameObject().AddComponent<Image>();
    Tap(Centre());
    EXPECT_TRUE(clicks.empty());
    coverIm.raycastTarget = false;
    Tap(Centre());
    EXPECT_EQ(clicks, (std::vector<std::string>{"button"}));
}

TEST_F(UiFixture, ChildrenLieOverTheirParentAndPassTheClickUp) {
    Button& parent = MakeButton("parent", nullptr, Vec2(0), Vec2(400, 200));
    RectTransform& label = MakeRect("label", &parent.transform(), Vec2(0), Vec2(100, 50));
    label.gameObject().AddComponent<Text>().text = "OK";
    // The raycast returns the label itself; the click then finds its way to the button on the
    // parent, so the label needs no listener.
    EXPECT_EQ(events().Raycast(Centre()), &label.gameObject());
    Tap(Centre());
    EXPECT_EQ(clicks, (std::vector<std::string>{"parent"}));
}

TEST_F(UiFixture, HigherSortingCanvasIsOnTop) {
    Canvas& top = scene.CreateObject("Top").AddComponent<Canvas>();
    // The button on this canvas is made before the other one, so it wins through the sorting order
    // and not by coming later.
    top.sortingOrder = 5;
    MakeButton("onTop", &top.transform(), Vec2(0), Vec2(200, 200));
    MakeButton("below", nullptr, Vec2(0), Vec2(200, 200));
    Tap(Centre());
    EXPECT_EQ(clicks, (std::vector<std::string>{"onTop"}));
}

TEST_F(UiFixture, CanvasGroupsLetThePointerThroughAndLockButtons) {
    MakeButton("back", nullptr, Vec2(0), Vec2(400, 400));
    RectTransform& panel = MakeRect("panel", nullptr, Vec2(0), Vec2(300, 300));
    auto& group = panel.gameObject().AddComponent<CanvasGroup>();
    MakeButton("front", &panel.transform(), Vec2(0), Vec2(200, 200));
    group.interactable = false;
    Tap(Centre());
    EXPECT_TRUE(clicks.empty()) << "the locked button still hides the one behind";
    group.blocksRaycasts = false;
    Tap(Centre());
    EXPECT_EQ(clicks, (std::vector<std::string>{"back"}));
    panel.gameObject().SetActive(false);
    // Turned back on so that being inactive is the one reason left for the panel and its button to
    // be passed over.
    group.blocksRaycasts = true;
    Tap(Centre());
    EXPECT_EQ(clicks, (std::vector<std::string>{"back", "back"})) << "inactive objects are not hit";
}

TEST_F(UiFixture, ClickNeedsTheLiftOverTheSameButton) {
    MakeButton("a", nullptr, Vec2(-300, 0), Vec2(200, 200));
    MakeButton("b", nullptr, Vec2(300, 0), Vec2(200, 200));
    events().PointerDown(0, Centre() + Vec2(-300, 0));
    // Pressed at x 240 over a and lifted at x 840 over b: neither button saw both halves, so
    // neither clicks.
    events().PointerUp(0, Centre() + Vec2(300, 0));
    loop.Frame(1.0f / 60);
    EXPECT_TRUE(clicks.empty());
}

// Records the pointer hooks it receives, as a touch area would.
class TouchArea : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
public:
    LF_COMPONENT(TouchArea)
    std::vector<std::string> seen;
    void OnPointerDown(PointerEventData& e) override { seen.push_back("down " + Where(e)); }
    void OnPointerUp(PointerEventData& e) override { seen.push_back("up " + Where(e)); }
    void OnBeginDrag(PointerEventData& e) override { seen.push_back("begin " + Where(e)); }
    void OnDrag(PointerEventData& e) override { seen.push_back("drag " + Where(e)); }
    void OnEndDrag(PointerEventData& e) override { seen.push_back("end " + Where(e)); }
    // Cuts the coordinates to whole numbers so that a hook compares as plain text, such as "begin
    // 130,100".
    static std::string Where(const PointerEventData& e) {
        return std::to_string(static_cast<int>(e.position.x)) + "," + std::to_string(static_cast<int>(e.position.y));
    }
};

TEST_F(UiFixture, DragBeginsPastTheThresholdAndTheLiftReturnsToThePress) {
    RectTransform& area = MakeRect("area", nullptr, Vec2(0), Vec2(1080, 1920));
    area.gameObject().AddComponent<Image>();
    auto& touch = area.gameObject().AddComponent<TouchArea>();
    events().PointerDown(0, Vec2(100, 100));
    events().PointerMove(0, Vec2(105, 100));
    // The move before was 5 pixels from the press and stayed silent; this one is 30 away, passes
    // the threshold, and yields both a begin and a first drag at the same point.
    events().PointerMove(0, Vec2(130, 100));
    events().PointerMove(0, Vec2(140, 110));
    loop.Frame(1.0f / 60);
    EXPECT_TRUE(events().IsPrimaryHeld());
    EXPECT_EQ(events().primaryPosition(), Vec2(140, 110));
    // Far outside the 1080 by 1920 screen, yet the lift and the end of the drag still go to the
    // object that was pressed, in that order.
    events().PointerUp(0, Vec2(2000, 2000));
    loop.Frame(1.0f / 60);
    EXPECT_FALSE(events().IsPrimaryHeld());
    EXPECT_EQ(touch.seen, (std::vector<std::string>{"down 100,100", "begin 130,100", "drag 130,100", "drag 140,110",
                                                     "up 2000,2000", "end 2000,2000"}));
}

TEST_F(UiFixture, PointerEventsWaitForTheFrame) {
    MakeButton("b", nullptr, Vec2(0), Vec2(200, 200));
    events().PointerDown(0, Centre());
    EXPECT_FALSE(events().IsPrimaryHeld());
    loop.Frame(1.0f / 60);
    EXPECT_TRUE(events().IsPrimaryHeld());
    EXPECT_FALSE(events().IsPointerHeld(1));
    events().PointerUp(0, Centre());
    loop.Frame(1.0f / 60);
    EXPECT_EQ(clicks.size(), 1u);
}

// A recorder hears every event as it is queued, in order, before the frame dispatches it.
TEST_F(UiFixture, TheQueueWatcherHearsEveryEventAsQueued) {
    using Phase = UiEventSystem::TypePointerPhase;
    std::vector<std::string> heard;
    // The watcher writes to a local by reference, so pointer events may be queued only while this
    // test body runs.
    events().SetQueueWatcher([&](Phase phase, int id, const Vec2& at) {
        const char* name = phase == Phase::Down ? "down" : phase == Phase::Move ? "move" : "up";
        heard.push_back(std::string(name) + " " + std::to_string(id) + " " + std::to_string(static_cast<int>(at.x)));
    });
    events().PointerDown(0, Vec2(10, 0));
    events().PointerMove(0, Vec2(20, 0));
    EXPECT_EQ(heard.size(), 2u) << "heard at once, not at the frame";
    events().PointerUp(0, Vec2(30, 0));
    loop.Frame(1.0f / 60);
    // Still three entries after the frame: dispatching does not call the watcher a second time.
    EXPECT_EQ(heard, (std::vector<std::string>{"down 0 10", "move 0 20", "up 0 30"}));
}

}  // namespace
}  // namespace lf::test
