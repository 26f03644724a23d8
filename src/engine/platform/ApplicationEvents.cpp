/*
 * Queues application events and turns them into changes of two flags, pause and focus, telling the
 * matching listeners only when a flag really changes.
 */
#include "engine/platform/ApplicationEvents.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace lf {

ApplicationEvents& ApplicationEvents::Of(Scene& scene) {
    if (auto* events = scene.GetSubsystem<ApplicationEvents>()) return *events;
    return scene.AddSubsystem<ApplicationEvents>();
}

void ApplicationEvents::AddPauseListener(Component& owner, std::function<void(bool isPaused)> listener) {
    pauseListeners_.push_back({Ref<Component>(owner), std::move(listener)});
}

void ApplicationEvents::AddFocusListener(Component& owner, std::function<void(bool hasFocus)> listener) {
    focusListeners_.push_back({Ref<Component>(owner), std::move(listener)});
}

void ApplicationEvents::Tell(std::vector<Listener>& listeners, bool value) {
    std::erase_if(listeners, [](const Listener& l) { return !l.owner.get(); });
    // A listener may add others while it runs, which could move the vector's storage, so the loop
    // walks a copy. The owner is checked again because an earlier call may have destroyed it.
    const std::vector<Listener> snapshot = listeners;
    for (const Listener& l : snapshot) {
        if (l.owner.get()) l.call(value);
    }
}

void ApplicationEvents::Deliver() {
    std::vector<TypeAppEvent> events;
    // Events posted by a listener land in the emptied queue and wait for the next Deliver.
    events.swap(posted_);
    for (const TypeAppEvent event : events) {
        const bool isFocusEvent = event == TypeAppEvent::FocusLost || event == TypeAppEvent::FocusGained;
        const bool value = event == TypeAppEvent::FocusGained || event == TypeAppEvent::Minimised;
        bool& state = isFocusEvent ? hasFocus_ : isPaused_;
        if (state == value) continue;
        // Set before the listeners run, so isPaused() and hasFocus() already agree with the value
        // they receive.
        state = value;
        Log::Info("application: {}", Name(event));
        Tell(isFocusEvent ? focusListeners_ : pauseListeners_, value);
    }
}

const char* ApplicationEvents::Name(TypeAppEvent event) {
    switch (event) {
        case TypeAppEvent::FocusLost: return "focus lost";
        case TypeAppEvent::FocusGained: return "focus gained";
        case TypeAppEvent::Minimised: return "minimised";
        case TypeAppEvent::Restored: return "restored";
    }
    return "?";
}

}  // namespace lf
