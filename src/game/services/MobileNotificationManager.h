#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace lf {

class NotificationsManager;

// Reminders to come back: at every launch the schedule left by the last one
// is wiped and a fixed series is planned, from one hour to 743 hours (30 days
// and 23 hours) ahead, so a player who keeps playing keeps pushing it on.
class MobileNotificationManager : public Component {
public:
    LF_COMPONENT(MobileNotificationManager)

    static constexpr const char* ChannelId = "game_channel0";

    Ref<NotificationsManager> manager;
    std::string smallIconName = "icon_game_small";
    std::string largeIconName = "icon_game_large";

    MobileNotificationManager() { SkipFrameHooks(); }
    // Finds the service's manager on the same object.
    void Awake() override;
    // The channel, the old schedule cancelled, the new one planned.
    void Start() override;

    // The 32 reminders.
    void ScheduleCurrentNotifications();
    // One reminder `seconds` after now.
    void GameReminder(int seconds);
    // `deliveryTime` in milliseconds since the Unix epoch, UTC; an empty
    // `channelId` posts on the game's channel.
    void SendNotification(const std::string& title, const std::string& body, int64_t deliveryTime,
                          std::optional<int> badgeNumber, bool reschedule, const std::string& channelId,
                          const std::string& smallIcon, const std::string& largeIcon);

    void VisitFields(FieldVisitor& v) override {
        v("manager", manager);
        v("smallIconName", smallIconName);
        v("largeIconName", largeIconName);
    }
};

}  // namespace lf
