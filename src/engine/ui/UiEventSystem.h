#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/ui/PointerEventData.h"

namespace lf {

class Canvas;
class GameObject;
class Scene;

// Routes pointers to the UI. The input layer queues downs, moves and ups at
// any time; they are dispatched in order before the frame's updates. A press
// goes to the topmost raycast target under the pointer and from there up to
// the first object that handles presses; the lift goes back to that object;
// a click follows when the lift happens over the same handler; a move past
// `dragThreshold` pixels begins a drag.
class UiEventSystem final : public Subsystem {
public:
    // The scene's UI event system, made on first use.
    static UiEventSystem& Of(Scene& scene);

    float dragThreshold = 10;  // pixels

    enum class TypePointerPhase { Down, Move, Up };
    // Told of every pointer event as it is queued, whoever queued it (a
    // session recorder keeps them to play the session again).
    using QueueWatcher = std::function<void(TypePointerPhase phase, int pointerId, const Vec2& screenPosition)>;
    void SetQueueWatcher(QueueWatcher watcher) { watcher_ = std::move(watcher); }

    void PointerDown(int pointerId, const Vec2& screenPosition);
    void PointerMove(int pointerId, const Vec2& screenPosition);
    void PointerUp(int pointerId, const Vec2& screenPosition);
    // Dispatches what was queued; the frame does it before the updates.
    void ProcessQueued();

    bool IsPrimaryHeld() const { return IsPointerHeld(0); }
    Vec2 primaryPosition() const { return PointerPosition(0); }
    bool IsPointerHeld(int pointerId) const;
    Vec2 PointerPosition(int pointerId) const;
    // Whether the pointer's last position lies over a raycast target.
    bool IsPointerOverUi(int pointerId) const;

    // The object of the topmost raycast target at a screen point.
    GameObject* Raycast(const Vec2& screenPosition) const;
    void LayoutAll();

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    const std::vector<Ref<Canvas>>& canvases() const { return canvases_; }

    void BeforeUpdate() override;
    void Present() override;

private:
    using TypeQueued = TypePointerPhase;
    struct Queued {
        TypeQueued type;
        int pointerId;
        Vec2 position;
    };
    struct Pointer {
        PointerEventData data;
        bool isHeld = false;
    };

    void Down(Pointer& p, const Vec2& position);
    void Move(Pointer& p, const Vec2& position);
    void Up(Pointer& p, const Vec2& position);
    void BeginDragIfFar(Pointer& p);
    static void Track(Pointer& p, const Vec2& position);

    void Enqueue(TypeQueued type, int pointerId, const Vec2& position);

    std::vector<Queued> queue_;
    QueueWatcher watcher_;
    std::map<int, Pointer> pointers_;
    std::vector<Ref<Canvas>> canvases_;
};

}  // namespace lf
