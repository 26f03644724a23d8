/*
 * Plans the reminders through the NotificationsManager found in Awake; without one, each step
 * returns without doing anything. Start sets up the channel, clears the old schedule and plans the
 * new one, with each reminder passing through GameReminder to SendNotification.
 */
#include "game/services/MobileNotificationManager.h"

#include "engine/core/GameObject.h"
#include "engine/services/NotificationsManager.h"

namespace lf {

namespace {
constexpr const char* kReminderTitle = "We missed you!";
constexpr const char* kReminderBody = "Isn't the perfect time for a little more?";
constexpr int kHour = 3600;
constexpr int kDay = 24 * kHour;
constexpr int kDailyReminders = 30;
}  // namespace

void MobileNotificationManager::Awake() { manager = gameObject().GetComponent<NotificationsManager>(); }

void MobileNotificationManager::Start() {
    if (!manager) return;
    manager->Initialize({{ChannelId, "Game Alerts", "Game notifications"}});
    // Has to come before the planning: afterwards it would wipe the new reminders, and without it
    // each launch would add another series.
    manager->CancelAllNotifications();
    ScheduleCurrentNotifications();
}

void MobileNotificationManager::ScheduleCurrentNotifications() {
    GameReminder(kHour);
    GameReminder(23 * kHour);
    // Daily steps carry on from the 23-hour reminder: 47 hours for i = 0, 71 for i = 1, up to 47 +
    // 29 * 24 = 743.
    for (int i = 0; i < kDailyReminders; ++i) GameReminder(47 * kHour + i * kDay);
}

void MobileNotificationManager::GameReminder(int seconds) {
    if (!manager) return;
    // Widened before multiplying: 743 hours are 2,674,800,000 ms, more than a 32-bit int holds.
    SendNotification(kReminderTitle, kReminderBody, manager->Now() + int64_t{seconds} * 1000, std::nullopt, false,
                     ChannelId, smallIconName, largeIconName);
}

void MobileNotificationManager::SendNotification(const std::string& title, const std::string& body,
                                                 int64_t deliveryTime, std::optional<int> badgeNumber,
                                                 bool reschedule, const std::string& channelId,
                                                 const std::string& smallIcon, const std::string& largeIcon) {
    if (!manager) return;
    std::optional<LocalNotification> notification = manager->CreateNotification();
    if (!notification) return;
    notification->title = title;
    notification->text = body;
    notification->group = channelId.empty() ? ChannelId : channelId;
    notification->fireTime = deliveryTime;
    notification->smallIcon = smallIcon;
    notification->largeIcon = largeIcon;
    if (badgeNumber) notification->badgeNumber = badgeNumber;
    PendingNotification* pending = manager->ScheduleNotification(*notification);
    // The flag belongs to the pending entry, which exists only once scheduling has succeeded.
    if (pending) pending->reschedule = reschedule;
}

}  // namespace lf
