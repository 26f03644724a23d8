/*
 * Holds the notification schedule in memory and mirrors it to a JSON file. The constructor loads
 * what an earlier run kept; Initialize then supplies the channels and allows scheduling;
 * DeliverDue takes out what has come due. Changes raise isDirty_ and Flush does the writing, so
 * Flush must be called for a change to outlive the run. ReadSchedule and ToText are the two
 * directions of one file format and must change together.
 */
#include "engine/services/LocalNotifications.h"

#include <algorithm>
#include <chrono>

#include "engine/core/ContentError.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/platform/FileError.h"
#include "engine/platform/TextFile.h"
#include "engine/services/DesktopNotifier.h"
#include "engine/services/EventLog.h"

namespace lf {

namespace {

using Json = nlohmann::ordered_json;

int64_t SystemMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Returns a reference into `json`, which must outlive it. An error names the place as a path: key
// "id" under "/scheduled/2" gives "/scheduled/2/id".
const Json& Field(const Json& json, const char* key, const std::string& file, const std::string& where) {
    auto it = json.find(key);
    if (it == json.end()) throw ContentError(file, where + "/" + key, "missing");
    return *it;
}

std::string Text(const Json& json, const char* key, const std::string& file, const std::string& where) {
    const Json& v = Field(json, key, file, where);
    if (!v.is_string()) throw ContentError(file, where + "/" + key, "expected a string");
    return v.get<std::string>();
}

NotificationChannel ReadChannel(const Json& json, const std::string& file, const std::string& where) {
    if (!json.is_object()) throw ContentError(file, where, "expected an object");
    return {Text(json, "id", file, where), Text(json, "name", file, where), Text(json, "description", file, where)};
}

// Each field read here must be present; a notification without a badge carries badgeNumber null.
// Other keys are ignored, which lets ToText add fireTimeUtc for people to read.
PendingNotification ReadPending(const Json& json, const std::string& file, const std::string& where) {
    if (!json.is_object()) throw ContentError(file, where, "expected an object");
    PendingNotification p;
    const Json& id = Field(json, "id", file, where);
    const Json& fireTime = Field(json, "fireTime", file, where);
    const Json& reschedule = Field(json, "reschedule", file, where);
    const Json& badge = Field(json, "badgeNumber", file, where);
    // The range test comes before get<int> below, which would cut a larger number to fit.
    if (!id.is_number_integer() || id.get<int64_t>() < 1 || id.get<int64_t>() > INT32_MAX) {
        throw ContentError(file, where + "/id", "expected a whole number from 1");
    }
    if (!fireTime.is_number_integer()) throw ContentError(file, where + "/fireTime", "expected milliseconds");
    if (!reschedule.is_boolean()) throw ContentError(file, where + "/reschedule", "expected true or false");
    if (!badge.is_null() && !badge.is_number_integer()) {
        throw ContentError(file, where + "/badgeNumber", "expected a whole number or null");
    }
    p.id = id.get<int>();
    p.reschedule = reschedule.get<bool>();
    LocalNotification& n = p.notification;
    n.title = Text(json, "title", file, where);
    n.text = Text(json, "text", file, where);
    n.group = Text(json, "group", file, where);
    n.fireTime = fireTime.get<int64_t>();
    n.smallIcon = Text(json, "smallIcon", file, where);
    n.largeIcon = Text(json, "largeIcon", file, where);
    if (!badge.is_null()) n.badgeNumber = badge.get<int>();
    return p;
}

}  // namespace

LocalNotifications::LocalNotifications(std::filesystem::path file, WallClock clock)
    : file_(std::move(file)), clock_(clock ? std::move(clock) : WallClock(SystemMilliseconds)) {
    Load();
}

void LocalNotifications::Load() {
    if (file_.empty() || !TextFile::Exists(file_)) return;
    try {
        // Read into a local first, so a throw halfway leaves the members as they were and no part
        // of a bad file is used.
        Schedule schedule = ReadSchedule(file_);
        channels_ = std::move(schedule.channels);
        scheduled_ = std::move(schedule.scheduled);
        // New ids go on above the highest one kept: ids 3 and 7 make the next one 8.
        for (const PendingNotification& p : scheduled_) nextId_ = std::max(nextId_, p.id + 1);
    } catch (const ContentError& e) {
        // The device forgets a schedule it cannot read; the game makes a new one at launch.
        Log::Warn("notifications: {}; the schedule starts empty", e.what());
        // Makes the next Flush replace the unreadable file even if nothing is scheduled.
        isDirty_ = true;
    }
}

LocalNotifications::Schedule LocalNotifications::ReadSchedule(const std::filesystem::path& file) {
    const std::string name = file.string();
    const Json json = JsonInput::ReadContent(file, name);
    if (!json.is_object()) throw ContentError(name, "", "expected a JSON object");
    Schedule schedule;
    const Json& channels = Field(json, "channels", name, "");
    const Json& scheduled = Field(json, "scheduled", name, "");
    if (!channels.is_array()) throw ContentError(name, "/channels", "expected a list");
    if (!scheduled.is_array()) throw ContentError(name, "/scheduled", "expected a list");
    for (size_t i = 0; i < channels.size(); ++i) {
        schedule.channels.push_back(ReadChannel(channels[i], name, "/channels/" + std::to_string(i)));
    }
    for (size_t i = 0; i < scheduled.size(); ++i) {
        schedule.scheduled.push_back(ReadPending(scheduled[i], name, "/scheduled/" + std::to_string(i)));
    }
    return schedule;
}

// Replaces the channels, those read from the file included, and leaves the schedule as it is. A
// kept notification is still delivered if its group is no longer among the channels, since
// DeliverDue does not look at the group.
void LocalNotifications::Initialize(std::vector<NotificationChannel> channels) {
    channels_ = std::move(channels);
    isInitialized_ = true;
    isDirty_ = true;
}

// Hands out a blank that takes no place in the schedule, so ScheduleNotification tests the limit
// again.
std::optional<LocalNotification> LocalNotifications::CreateNotification() const {
    if (!isInitialized_ || scheduled_.size() >= kMaxScheduled) return std::nullopt;
    return LocalNotification{};
}

// The pointer goes into the vector's own storage: a later ScheduleNotification,
// CancelAllNotifications or DeliverDue can leave it dangling, so use it at once. Edits through it
// do not set isDirty_; those made before the next Flush are written along with the new entry.
PendingNotification* LocalNotifications::ScheduleNotification(const LocalNotification& notification) {
    if (!isInitialized_ || scheduled_.size() >= kMaxScheduled) return nullptr;
    const bool isKnownChannel = std::any_of(channels_.begin(), channels_.end(),
                                            [&](const NotificationChannel& c) { return c.id == notification.group; });
    if (!isKnownChannel) {
        Log::Warn("notifications: no channel \"{}\"; \"{}\" is not scheduled", notification.group, notification.title);
        return nullptr;
    }
    scheduled_.push_back({nextId_++, notification, false});
    isDirty_ = true;
    return &scheduled_.back();
}

void LocalNotifications::CancelAllNotifications() {
    scheduled_.clear();
    isDirty_ = true;
}

int LocalNotifications::DeliverDue(DesktopNotifier* notifier) {
    const int64_t now = clock_();
    const size_t before = scheduled_.size();
    // A time equal to now is due. The result of Show is ignored: an entry leaves the schedule and
    // counts as delivered even with no notifier or with nothing shown. The notifier must not
    // change the schedule from inside Show, as the vector is being erased from here.
    std::erase_if(scheduled_, [&](const PendingNotification& p) {
        if (p.notification.fireTime > now) return false;
        if (notifier) notifier->Show(p.notification.title, p.notification.text, p.notification.largeIcon);
        return true;
    });
    const int delivered = static_cast<int>(before - scheduled_.size());
    if (delivered > 0) isDirty_ = true;
    return delivered;
}

std::string LocalNotifications::ToText() const {
    Json channels = Json::array();
    for (const NotificationChannel& c : channels_) {
        channels.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}});
    }
    Json scheduled = Json::array();
    for (const PendingNotification& p : scheduled_) {
        const LocalNotification& n = p.notification;
        scheduled.push_back({{"id", p.id},
                             {"title", n.title},
                             {"text", n.text},
                             {"group", n.group},
                             {"fireTime", n.fireTime},
                             {"fireTimeUtc", EventLog::FormatTime(n.fireTime)},
                             {"smallIcon", n.smallIcon},
                             {"largeIcon", n.largeIcon},
                             {"badgeNumber", n.badgeNumber ? Json(*n.badgeNumber) : Json(nullptr)},
                             {"reschedule", p.reschedule}});
    }
    // `replace` keeps invalid UTF-8 in a title from throwing out of Flush, which catches FileError
    // alone.
    return Json{{"channels", channels}, {"scheduled", scheduled}}.dump(2, ' ', false, Json::error_handler_t::replace) +
           "\n";
}

void LocalNotifications::Flush() {
    if (!isDirty_ || file_.empty()) return;
    // Cleared before the write, so a failing disk gives one warning per change and not one at
    // every Flush; the next change tries again.
    isDirty_ = false;
    try {
        TextFile::CreateDirectories(file_.parent_path());
        TextFile::WriteAtomic(file_, ToText());
    } catch (const FileError& e) {
        Log::Warn("notifications: the schedule is not kept: {}", e.what());
    }
}

}  // namespace lf
