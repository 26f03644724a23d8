// Cost of the animation pass and of UI hit tests: many animators each
// blending two layers over transform and field tracks, and pointer presses
// over a screen full of buttons.
#include <benchmark/benchmark.h>

#include "engine/anim/AnimationClipLoader.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiTypes.h"

namespace {

using namespace lf;
using Json = nlohmann::ordered_json;

// Receives the clips' event, so that its dispatch is measured too.
class Receiver : public Component {
public:
    LF_COMPONENT(Receiver)
    int calls = 0;
    // The string "Step" has to match the "function" of the event in kBody, since the clip refers
    // to the method by name alone.
    void VisitOperations(OperationVisitor& v) override { v("Step", this, &Receiver::Step); }
    void Step() { ++calls; }
};

// Paths are relative to the object that carries the Animator, so "Arm/Hand" is its grandchild, and
// a track with no path drives that object itself. A key is its time followed by the value: [0.5,
// 40, 10, 0] is 40, 10, 0 degrees at half a second.
constexpr const char* kBody = R"({"length": 1, "loop": true, "tracks": [
    {"path": "Arm", "property": "localEulerAngles", "keys": [[0, 0, 0, 0], [0.5, 40, 10, 0], [1, 0, 0, 0]], "interpolation": "smooth"},
    {"path": "Arm/Hand", "property": "localPosition", "keys": [[0, 0, 1, 0], [1, 0, 1.2, 0]]},
    {"property": "localScale", "keys": [[0, 1, 1, 1], [0.5, 1.1, 1.1, 1.1], [1, 1, 1, 1]]},
    {"property": "CanvasGroup.alpha", "keys": [[0, 1], [1, 0.5]]}],
  "events": [{"time": 0.5, "function": "Step"}]})";
// Drives the same Arm property as the body clip, so the second layer has a value to blend with. At
// half the length, it loops twice per body cycle.
constexpr const char* kUpper = R"({"length": 0.5, "loop": true, "tracks": [
    {"path": "Arm", "property": "localEulerAngles", "keys": [[0, 0, 90, 0], [0.5, 0, 45, 0]]}]})";
// The clip names are the paths under which AddClip registers the two clips, so both places have to
// change together.
constexpr const char* kController = R"({"parameters": [{"name": "isActive", "type": "bool"}],
  "layers": [{"states": [{"name": "Walk", "clip": "bench/body.json"}]},
             {"name": "Upper", "weight": 0.5, "states": [{"name": "Aim", "clip": "bench/upper.json"}]}]})";

void AddClip(const char* path, const char* json) {
    Assets::Add<AnimationClip>(path, AnimationClipLoader::FromJson(Json::parse(json), path));
}

void BM_AnimatorsTwoLayers(benchmark::State& state) {
    Log::SetQuiet(true);
    RegisterUiTypes();
    AddClip("bench/body.json", kBody);
    AddClip("bench/upper.json", kUpper);
    Asset<AnimatorController> controller(
        AnimatorControllerLoader::FromJson(Json::parse(kController), "bench/controller.json"), "bench/controller.json");
    Scene scene;
    MainLoop loop(scene);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& g = scene.CreateObject("actor");
        g.AddComponent<CanvasGroup>();
        g.AddComponent<Receiver>();
        // The names "Arm" and "Hand", and their nesting, must spell out the track paths of the
        // clips.
        GameObject& arm = scene.CreateObject("Arm", &g.transform());
        scene.CreateObject("Hand", &arm.transform());
        g.AddComponent<Animator>().controller = controller;
    }
    AnimationSystem& system = AnimationSystem::Of(scene);
    // Calls the animation pass directly rather than a whole frame. At 1/60 s a call, the body clip
    // takes 60 calls to loop.
    for (auto _ : state) system.Animate(1.0f / 60);
    // An item is one animator advanced once: 1000 iterations over 100 actors count as 100000
    // items.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AnimatorsTwoLayers)->Arg(100)->Arg(1000);

void BM_PointerPressOverButtons(benchmark::State& state) {
    Log::SetQuiet(true);
    RegisterUiTypes();
    Scene scene;
    MainLoop loop(scene);
    Canvas& canvas = scene.CreateObject("Canvas").AddComponent<Canvas>();
    canvas.SetScreenSize(Vec2(1080, 1920));
    const int count = static_cast<int>(state.range(0));
    int clicks = 0;
    for (int i = 0; i < count; ++i) {
        GameObject& g = scene.CreateObject("button", &canvas.transform());
        auto& r = g.AddComponent<RectTransform>();
        // Ten buttons to a row, 100 apart across and 20 apart up: button 57 is in column 7 of row
        // 5, at (250, -800). The 90 by 18 size keeps neighbours from overlapping.
        r.anchoredPosition = Vec2(static_cast<float>(i % 10) * 100 - 450, static_cast<float>(i / 10) * 20 - 900);
        r.sizeDelta = Vec2(90, 18);
        g.AddComponent<Image>();
        g.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
    }
    UiEventSystem& ui = UiEventSystem::Of(scene);
    // Laid out once before the timed loop, so this pass is not part of the measured cost.
    ui.LayoutAll();
    for (auto _ : state) {
        ui.PointerDown(0, Vec2(540, 960));
        ui.PointerUp(0, Vec2(540, 960));
        // Press and release are handled together here, so one iteration covers a whole press.
        ui.ProcessQueued();
    }
    benchmark::DoNotOptimize(clicks);
    // Counts presses, not buttons, so the rates for 100 and 1000 buttons compare directly.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PointerPressOverButtons)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
