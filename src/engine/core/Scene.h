#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/DelayedCalls.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Subsystem.h"
#include "engine/core/WorkerTasks.h"

namespace lf {

class GameObject;
class Component;
class Transform;

// Owns the objects of a running game, their lifecycle and the per-scene
// services. One scene is current at a time.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene& Current();
    static bool HasCurrent() { return current_ != nullptr; }

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame; with a delay, that many seconds of game time later.
    void Destroy(GameObject& object, float delay = 0);
    void Destroy(Component& component, float delay = 0);
    // At once, for teardown and failed loads; never from inside a hook of the object itself.
    void DestroyImmediate(GameObject& object);

    // "/A/B" or "A/B": by names from a root. Objects being destroyed are skipped.
    GameObject* Find(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }
    size_t componentCount() const { return liveComponents_; }

    template <class S, class... A>
    S& AddSubsystem(A&&... args) {
        auto s = std::make_unique<S>(std::forward<A>(args)...);
        S& ref = *s;
        subsystems_.push_back({std::type_index(typeid(S)), std::move(s)});
        return ref;
    }
    template <class S>
    S* GetSubsystem() const {
        for (auto& e : subsystems_) {
            if (e.type == std::type_index(typeid(S))) return static_cast<S*>(e.system.get());
        }
        return nullptr;
    }
    // By index: a hook may add a subsystem (one made on first use), which
    // then takes its turn in the same pass.
    template <class F>
    void ForEachSubsystem(F&& f) {
        for (size_t i = 0; i < subsystems_.size(); ++i) f(*subsystems_[i].system);
    }

    RoutineScheduler& routines() { return routines_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    // Shared, so a worker may hold it past the scene: what it posts then is never run.
    const std::shared_ptr<MainThreadQueue>& mainThreadQueue() const { return mainThreadQueue_; }
    WorkerTasks& workerTasks() { return workerTasks_; }

    // While building (template instantiation), new components are not woken;
    // the builder wakes the finished tree at once.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild() { --buildDepth_; }
    void WakeTree(GameObject& root);

    // Phases, called by MainLoop in this order.
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroyed();

    // Internal: lifecycle entry points used by GameObject and Component.
    void OnComponentAdded(Component& c);
    void OnActiveChanged(GameObject& g);
    void OnEnabledChanged(Component& c);
    void OnRootChanged(GameObject& g, bool isRoot);
    int RootIndex(const GameObject& g) const;

private:
    void Wake(Component& c);
    void RefreshActive(GameObject& g);
    void MarkDestroying(GameObject& g);
    void DestroyNow(GameObject& g);
    void DestroyNow(Component& c);
    void QueueDueTimedDestroys();
    template <auto Hook>
    void RunHook();

    struct SubsystemEntry {
        std::type_index type;
        std::unique_ptr<Subsystem> system;
    };
    struct TimedDestroy {
        Ref<Object> target;
        bool isObject;
        float dueTime;
    };

    static inline Scene* current_ = nullptr;
    Scene* previous_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> updatable_;  // creation order; null once destroyed
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<SubsystemEntry> subsystems_;
    RoutineScheduler routines_;
    DelayedCalls delayedCalls_;
    std::shared_ptr<MainThreadQueue> mainThreadQueue_ = std::make_shared<MainThreadQueue>();
    WorkerTasks workerTasks_;
    size_t liveComponents_ = 0;
    int buildDepth_ = 0;
    bool updatableHasHoles_ = false;
    bool tearingDown_ = false;
};

}  // namespace lf
