#pragma once
#include <string>

namespace lf {

// A channel notifications are posted on: its id, and the name and
// description the device shows in its settings.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

}  // namespace lf
