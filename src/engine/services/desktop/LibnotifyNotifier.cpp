/*
 * Puts libnotify behind one flag, set only after a session bus is found, the library starts and a
 * notification server answers. Show and the destructor both go by that flag, so notify_uninit is
 * paired with a successful notify_init.
 */
#include "engine/services/desktop/LibnotifyNotifier.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace lf {

// libnotify would otherwise have D-Bus start a session bus of its own (an
// X11 autolaunch), which a machine without a desktop must never do.
bool LibnotifyNotifier::HasSessionBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    // Without an address variable the bus is looked for as a socket in the runtime directory, such
    // as /run/user/1000/bus. With the error code, a failing lookup counts as no bus instead of
    // throwing.
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

LibnotifyNotifier::LibnotifyNotifier(std::string applicationName) {
    if (!HasSessionBus()) {
        Log::Info("notifications: no session bus; reminders are not shown on this desktop");
        return;
    }
    if (!notify_init(applicationName.c_str())) return;
    char* name = nullptr;
    // Starting the library does not prove that a server is there; asking for its name does.
    if (!notify_get_server_info(&name, nullptr, nullptr, nullptr)) {
        Log::Info("notifications: no desktop notification service; reminders are not shown");
        // Needed here because the flag stays false and the destructor will skip it.
        notify_uninit();
        return;
    }
    g_free(name);
    isAvailable_ = true;
}

LibnotifyNotifier::~LibnotifyNotifier() {
    if (isAvailable_) notify_uninit();
}

bool LibnotifyNotifier::Show(const std::string& title, const std::string& text, const std::string& icon) {
    if (!isAvailable_) return false;
    NotifyNotification* notification =
        notify_notification_new(title.c_str(), text.c_str(), icon.empty() ? nullptr : icon.c_str());
    GError* error = nullptr;
    const bool isShown = notify_notification_show(notification, &error);
    // Set only when showing failed; the error is the caller's to free.
    if (error) {
        Log::Warn("notifications: the desktop refused a reminder: {}", error->message);
        g_error_free(error);
    }
    // Drops this side's reference on success and failure alike; the desktop goes on showing the
    // reminder.
    g_object_unref(G_OBJECT(notification));
    return isShown;
}

}  // namespace lf
