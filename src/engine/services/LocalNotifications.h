#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/LocalNotification.h"
#include "engine/services/NotificationChannel.h"

namespace lf {

class DesktopNotifier;

// The device's local notifications: channels, a schedule, delivery. The
// schedule is kept in a file under the persistent data directory
// (Notifications/schedule.json), as the device keeps it between launches;
// `Flush` writes it when it changed. Due notifications are delivered
// through the desktop notifier when there is one (and shown nowhere
// otherwise) and leave the schedule. Main thread.
class LocalNotifications {
public:
    using WallClock = std::function<int64_t()>;  // milliseconds since the Unix epoch
    static constexpr const char* kScheduleFile = "Notifications/schedule.json";
    // The most a device keeps scheduled for one app; more are refused.
    static constexpr size_t kMaxScheduled = 64;

    // Empty `file`: nothing is kept.
    LocalNotifications(std::filesystem::path file, WallClock clock = {});

    void Initialize(std::vector<NotificationChannel> channels);
    bool isInitialized() const { return isInitialized_; }
    // None before initialisation and once the schedule is full.
    std::optional<LocalNotification> CreateNotification() const;
    // Null when it cannot be scheduled (no such channel, schedule full).
    PendingNotification* ScheduleNotification(const LocalNotification& notification);
    void CancelAllNotifications();

    const std::vector<PendingNotification>& scheduled() const { return scheduled_; }
    const std::vector<NotificationChannel>& channels() const { return channels_; }
    int64_t Now() const { return clock_(); }
    // Delivers what is due by now; the count delivered.
    int DeliverDue(DesktopNotifier* notifier);
    // Writes the schedule when it changed since the last write.
    void Flush();

    // What a schedule file holds, for listing it; throws ContentError
    // naming the file and the field for one that cannot be read.
    struct Schedule {
        std::vector<NotificationChannel> channels;
        std::vector<PendingNotification> scheduled;
    };
    static Schedule ReadSchedule(const std::filesystem::path& file);

private:
    void Load();
    std::string ToText() const;

    std::filesystem::path file_;
    WallClock clock_;
    std::vector<NotificationChannel> channels_;
    std::vector<PendingNotification> scheduled_;
    bool isInitialized_ = false;
    bool isDirty_ = false;
    int nextId_ = 1;
};

}  // namespace lf
