/*
 * Lays out a canvas with a touch area and a button, and logs pointer events as they reach the
 * area. TouchesOf finds the recorder by the path BuildTouchScene creates, so the scene must have
 * been built by it first.
 */
#include "TouchScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace lf::test {

void TouchRecorder::Note(const char* what, const PointerEventData& e) {
    touches.push_back({what, e.position, Time::frameCount(), Time::unscaledTime()});
}

void BuildTouchScene(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& area = scene.CreateObject("Area", &canvas.transform());
    auto& rect = area.AddComponent<RectTransform>();
    rect.anchorMin = Vec2(0, 0);
    rect.anchorMax = Vec2(1, 1);
    // With the anchors spread from 0 to 1, a zero size delta leaves the area exactly as large as
    // the canvas.
    rect.sizeDelta = Vec2(0, 0);
    area.AddComponent<Image>();
    area.AddComponent<TouchRecorder>();
    GameObject& ok = scene.CreateObject("Ok", &canvas.transform());
    auto& okRect = ok.AddComponent<RectTransform>();
    okRect.anchoredPosition = Vec2(0, -600);
    okRect.sizeDelta = Vec2(300, 120);
    ok.AddComponent<Image>();
    ok.AddComponent<Button>();
}

TouchRecorder& TouchesOf(Scene& scene) { return *scene.Find("/Canvas/Area")->GetComponent<TouchRecorder>(); }

}  // namespace lf::test
