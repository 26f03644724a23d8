#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace lf {

// A notification to schedule: its texts, its channel (group), when it is
// delivered (milliseconds since the Unix epoch, UTC), its icons by resource
// name and an optional badge number.
struct LocalNotification {
    std::string title;
    std::string text;
    std::string group;
    int64_t fireTime = 0;
    std::string smallIcon;
    std::string largeIcon;
    std::optional<int> badgeNumber;
};

// A scheduled notification: its id, what it shows, and whether it comes back
// once delivered.
struct PendingNotification {
    int id = 0;
    LocalNotification notification;
    bool reschedule = false;
};

}  // namespace lf
