/*
 * Sets up the static engine state and a scene with one canvas, and offers short ways to build
 * rects and buttons and to tap them. Taps are queued through events and dispatched by one frame of
 * loop, and button clicks end up in clicks, in order. A derived fixture that overrides SetUp must
 * call this one first, as canvas is null until then.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiTypes.h"

namespace lf::test {

// A portrait screen of the reference size, so canvas units are pixels.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        RegisterUiTypes();
        Screen::SetSize(1080, 1920);
        Assets::SetContentRoot(LASHFALL_CONTENT_DIR);
        Assets::ClearCache();
        canvas = &scene.CreateObject("Canvas").AddComponent<Canvas>();
    }
    void TearDown() override {
        // The screen size and the asset cache are static, so they would carry over into later
        // tests.
        Screen::Reset();
        Assets::ClearCache();
    }

    RectTransform& MakeRect(const std::string& name, Transform* parent, Vec2 anchoredPosition, Vec2 size) {
        GameObject& g = scene.CreateObject(name, parent ? parent : &canvas->transform());
        auto& r = g.AddComponent<RectTransform>();
        r.anchoredPosition = anchoredPosition;
        r.sizeDelta = size;
        return r;
    }
    // A button with an image, counting its clicks under its name.
    Button& MakeButton(const std::string& name, Transform* parent, Vec2 at, Vec2 size) {
        RectTransform& r = MakeRect(name, parent, at, size);
        r.gameObject().AddComponent<Image>();
        auto& b = r.gameObject().AddComponent<Button>();
        // The name is captured by value because the listener outlives this call.
        b.onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    UiEventSystem& events() { return UiEventSystem::Of(scene); }
    // A tap at a screen point, dispatched in one frame.
    void Tap(Vec2 screen) {
        events().PointerDown(0, screen);
        events().PointerUp(0, screen);
        loop.Frame(1.0f / 60);
    }
    static Vec2 Centre() { return Vec2(540, 960); }

    Scene scene;
    // Declared after scene because it is built from it; members are made in this order and
    // destroyed in reverse.
    MainLoop loop{scene};
    Canvas* canvas = nullptr;
    std::vector<std::string> clicks;
};

}  // namespace lf::test
