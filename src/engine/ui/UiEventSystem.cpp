/*
 * Queues pointer events and dispatches them once per frame to the handlers found under the
 * pointer. BeforeUpdate lays out the root canvases first, so raycasts test current rectangles,
 * then replays the queue through Down, Move and Up. These share one Pointer record per id: Down
 * picks the press and drag targets, Move may start a drag, and Up finishes both and clears them.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/UiHandlers.h"
#include "engine/ui/UiRaycaster.h"

namespace lf {

UiEventSystem& UiEventSystem::Of(Scene& scene) {
    if (auto* s = scene.GetSubsystem<UiEventSystem>()) return *s;
    return scene.AddSubsystem<UiEventSystem>();
}

void UiEventSystem::AddCanvas(Canvas& canvas) {
    for (const Ref<Canvas>& c : canvases_) {
        if (c.get() == &canvas) return;
    }
    // Appending keeps the order of adding, which UiRaycaster uses to break ties between canvases
    // of equal sorting order.
    canvases_.emplace_back(&canvas);
}

void UiEventSystem::RemoveCanvas(Canvas& canvas) {
    // References whose canvas is gone are dropped on the same pass.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

void UiEventSystem::Enqueue(TypeQueued type, int pointerId, const Vec2& position) {
    queue_.push_back({type, pointerId, position});
    if (watcher_) watcher_(type, pointerId, position);
}
void UiEventSystem::PointerDown(int pointerId, const Vec2& screenPosition) {
    Enqueue(TypeQueued::Down, pointerId, screenPosition);
}
void UiEventSystem::PointerMove(int pointerId, const Vec2& screenPosition) {
    Enqueue(TypeQueued::Move, pointerId, screenPosition);
}
void UiEventSystem::PointerUp(int pointerId, const Vec2& screenPosition) {
    Enqueue(TypeQueued::Up, pointerId, screenPosition);
}

void UiEventSystem::BeforeUpdate() {
    LayoutAll();
    ProcessQueued();
}

// A second layout in the frame takes in what the updates changed after BeforeUpdate.
void UiEventSystem::Present() { LayoutAll(); }

void UiEventSystem::LayoutAll() {
    // Iterates over a copy, so a canvas added or removed during layout cannot invalidate the loop.
    const std::vector<Ref<Canvas>> canvases = canvases_;
    for (const Ref<Canvas>& c : canvases) {
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) c->Layout();
    }
}

// Handlers may queue more pointer events; those wait for the next frame.
void UiEventSystem::ProcessQueued() {
    std::vector<Queued> queue;
    queue.swap(queue_);
    for (const Queued& q : queue) {
        // Creates the record on a pointer's first event. References into a std::map stay valid
        // when other ids are inserted.
        Pointer& p = pointers_[q.pointerId];
        p.data.pointerId = q.pointerId;
        switch (q.type) {
            case TypeQueued::Down:
                Down(p, q.position);
                break;
            case TypeQueued::Move:
                Move(p, q.position);
                break;
            case TypeQueued::Up:
                Up(p, q.position);
                break;
        }
    }
}

GameObject* UiEventSystem::Raycast(const Vec2& screenPosition) const {
    return UiRaycaster::Raycast(canvases_, screenPosition);
}

bool UiEventSystem::IsPointerHeld(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.isHeld;
}

Vec2 UiEventSystem::PointerPosition(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // A pointer that has sent no event reads as (0, 0), the same as one really at that corner.
    return it == pointers_.end() ? Vec2(0) : it->second.data.position;
}

bool UiEventSystem::IsPointerOverUi(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && Raycast(it->second.data.position) != nullptr;
}

void UiEventSystem::Track(Pointer& p, const Vec2& position) {
    p.data.delta = position - p.data.position;
    p.data.position = position;
}

void UiEventSystem::Down(Pointer& p, const Vec2& position) {
    // A second down without a lift (a lost event): finish the first press.
    if (p.isHeld) Up(p, p.data.position);
    Track(p, position);
    // Track measured the jump from the last known position, which for a new touch is no movement,
    // so it is zeroed.
    p.data.delta = Vec2(0);
    p.data.pressPosition = position;
    p.data.isDragging = false;
    p.data.isEligibleForClick = true;
    p.isHeld = true;
    GameObject* hit = Raycast(position);
    p.data.pointerEnter = hit;
    GameObject* press = UiHandlers::FindUp<PointerDownHandler>(hit);
    // The press goes to the down handler; a bare click handler takes the press too.
    if (!press) press = UiHandlers::FindUp<PointerClickHandler>(hit);
    p.data.pointerPress = press;
    p.data.pointerDrag = UiHandlers::FindUp<DragHandler>(hit);
    UiHandlers::Execute<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.OnPointerDown(p.data); });
}

void UiEventSystem::BeginDragIfFar(Pointer& p) {
    if (p.data.isDragging || !p.data.pointerDrag) return;
    // Measured from the press, not the last move, so slow movement adds up. With a threshold of
    // 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and begins the drag.
    if (glm::distance(p.data.position, p.data.pressPosition) < dragThreshold) return;
    p.data.isDragging = true;
    UiHandlers::Execute<DragHandler>(p.data.pointerDrag.get(), [&](DragHandler& h) { h.OnBeginDrag(p.data); });
    // A drag taken by another object ends the press: no click will follow.
    GameObject* press = p.data.pointerPress.get();
    // When press and drag share one object the press is kept, so that object can still get a
    // click. Otherwise it gets its OnPointerUp here, and clearing pointerPress keeps Up from
    // sending a second one.
    if (press && press != p.data.pointerDrag.get()) {
        UiHandlers::Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(p.data); });
        p.data.pointerPress = nullptr;
        p.data.isEligibleForClick = false;
    }
}

void UiEventSystem::Move(Pointer& p, const Vec2& position) {
    Track(p, position);
    // Without a press only the position and delta are updated.
    if (!p.isHeld) return;
    BeginDragIfFar(p);
    if (!p.data.isDragging) return;
    UiHandlers::Execute<DragHandler>(p.data.pointerDrag.get(), [&](DragHandler& h) { h.OnDrag(p.data); });
}

void UiEventSystem::Up(Pointer& p, const Vec2& position) {
    if (!p.isHeld) return;
    Track(p, position);
    // Cleared before the handlers run, so one that asks IsPointerHeld already sees the pointer as
    // lifted.
    p.isHeld = false;
    GameObject* hit = Raycast(position);
    p.data.pointerEnter = hit;
    GameObject* press = p.data.pointerPress.get();
    UiHandlers::Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(p.data); });
    // The lift may hit a different child than the press did, as long as the nearest click handler
    // above it is the pressed object.
    const bool isClick = press && p.data.isEligibleForClick && UiHandlers::FindUp<PointerClickHandler>(hit) == press;
    if (isClick) {
        ++p.data.clickCount;
        p.data.clickTime = Time::unscaledTime();
        UiHandlers::Execute<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(p.data); });
    }
    // Runs after the up and click calls. The drag state is reset only below, so OnEndDrag still
    // sees isDragging and the press position.
    if (p.data.isDragging) {
        UiHandlers::Execute<DragHandler>(p.data.pointerDrag.get(), [&](DragHandler& h) { h.OnEndDrag(p.data); });
    }
    p.data.isDragging = false;
    p.data.isEligibleForClick = false;
    p.data.pointerPress = nullptr;
    p.data.pointerDrag = nullptr;
}

}  // namespace lf
