#pragma once
#include <string>

namespace lf {

// Shows a delivered notification on the desktop, where there is a
// notification service to show it; elsewhere it shows nothing.
class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;
    // False when nothing could be shown.
    virtual bool Show(const std::string& title, const std::string& text, const std::string& icon) = 0;
};

}  // namespace lf
