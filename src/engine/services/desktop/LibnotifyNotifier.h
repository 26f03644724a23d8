#pragma once
#include <memory>
#include <string>

#include "engine/services/DesktopNotifier.h"

namespace lf {

// Shows delivered reminders through the desktop's notification service
// (libnotify over the session bus). Where there is no session bus, or no
// service answers on it, it shows nothing and says so once; it never starts
// a bus of its own. Main thread.
class LibnotifyNotifier : public DesktopNotifier {
public:
    // `applicationName`: the name the desktop shows as the sender.
    explicit LibnotifyNotifier(std::string applicationName);
    ~LibnotifyNotifier() override;

    bool Show(const std::string& title, const std::string& text, const std::string& icon) override;
    bool isAvailable() const { return isAvailable_; }

private:
    static bool HasSessionBus();
    bool isAvailable_ = false;
};

}  // namespace lf
