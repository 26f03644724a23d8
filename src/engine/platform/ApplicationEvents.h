#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace lf {

class Component;
class Scene;

// What happens to the application as a whole: its window losing or gaining
// the focus, being minimised (the app sent to the background) or restored.
enum class TypeAppEvent { FocusLost = 0, FocusGained = 1, Minimised = 2, Restored = 3 };

// Brings the application's pause and focus to game code as events. The
// windowed runner posts what the window reports; headless runs and tests
// post their own. Posted events reach the listeners in the frame's input
// phase, in order, each change once (a second "focus lost" in a row is no
// news). Listeners belong to a component and are dropped with it. Main
// thread.
class ApplicationEvents : public Subsystem {
public:
    static ApplicationEvents& Of(Scene& scene);

    void Post(TypeAppEvent event) { posted_.push_back(event); }
    // Delivers what was posted now, outside the frame: a runner that stops
    // stepping frames while the app is away tells the game first.
    void Deliver();
    // `isPaused`: minimised (true) or restored (false).
    void AddPauseListener(Component& owner, std::function<void(bool isPaused)> listener);
    // `hasFocus`: the focus came (true) or went (false).
    void AddFocusListener(Component& owner, std::function<void(bool hasFocus)> listener);

    bool isPaused() const { return isPaused_; }
    bool hasFocus() const { return hasFocus_; }

    void BeforeUpdate() override { Deliver(); }

    static const char* Name(TypeAppEvent event);

private:
    struct Listener {
        Ref<Component> owner;
        std::function<void(bool)> call;
    };
    static void Tell(std::vector<Listener>& listeners, bool value);

    std::vector<TypeAppEvent> posted_;
    std::vector<Listener> pauseListeners_;
    std::vector<Listener> focusListeners_;
    bool isPaused_ = false;
    bool hasFocus_ = true;
};

}  // namespace lf
