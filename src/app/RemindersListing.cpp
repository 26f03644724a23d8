/*
 * Reads the stored schedule file and prints its channels, then its reminders sorted by due time,
 * each with the time left. Nothing is written back: the sorting is done on the copy read into
 * memory.
 */
#include "RemindersListing.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>

#include "engine/core/ContentError.h"
#include "engine/platform/TextFile.h"
#include "engine/services/EventLog.h"
#include "engine/services/LocalNotifications.h"

namespace lf {

namespace {

int64_t NowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string TimeLeft(int64_t milliseconds) {
    // Units are cut down, not rounded: 5,430,000 ms is 90 whole minutes and reads "in 1 h 30 min",
    // while 49 hours reads "in 2 d 1 h". Less than a minute reads "in 0 min".
    if (milliseconds <= 0) return "due";
    const int64_t minutes = milliseconds / 60'000;
    if (minutes < 60) return fmt::format("in {} min", minutes);
    const int64_t hours = minutes / 60;
    if (hours < 48) return fmt::format("in {} h {:02} min", hours, minutes % 60);
    return fmt::format("in {} d {} h", hours / 24, hours % 24);
}

}  // namespace

int RemindersListing::Print(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
    const std::filesystem::path file = dataDir / LocalNotifications::kScheduleFile;
    // No file is a normal state before the first run, so it returns 0; only an unreadable schedule
    // returns 1.
    if (!TextFile::Exists(file)) {
        out << "no reminders scheduled (" << file.string() << " does not exist yet: the game has not run)\n";
        return 0;
    }
    LocalNotifications::Schedule schedule;
    try {
        schedule = LocalNotifications::ReadSchedule(file);
    } catch (const ContentError& e) {
        err << "lashfall: " << e.what() << "\n";
        return 1;
    }
    std::sort(schedule.scheduled.begin(), schedule.scheduled.end(), [](const auto& a, const auto& b) {
        return a.notification.fireTime < b.notification.fireTime;
    });
    for (const NotificationChannel& c : schedule.channels) {
        out << "channel " << c.id << ": " << c.name << " (" << c.description << ")\n";
    }
    out << schedule.scheduled.size() << " reminders scheduled\n";
    // Read once, so every row is measured from the same moment.
    const int64_t now = NowMilliseconds();
    for (const PendingNotification& p : schedule.scheduled) {
        const LocalNotification& n = p.notification;
        out << fmt::format("{}  {:<14}  [{}] {}: {}\n", EventLog::FormatTime(n.fireTime), TimeLeft(n.fireTime - now),
                           n.group, n.title, n.text);
    }
    return 0;
}

}  // namespace lf
