/*
 * Launches the game's reminder object against a temporary data directory and a clock that the
 * tests move by hand, then checks the schedule file and the notifications shown. Launch replaces
 * scene and loop but keeps the directory, the clock and the notifier, so a second call behaves
 * like restarting the application over the same saved data. Reminders are planned during the first
 * frame and delivered by later ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppInfo.h"
#include "engine/services/DesktopNotifier.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/NotificationsManager.h"
#include "engine/services/ServiceRegistry.h"
#include "game/services/MobileNotificationManager.h"

namespace lf::test {
namespace {

// Fire times and the wall clock are in milliseconds.
constexpr int64_t kHourMs = 3'600'000;

class RecordingNotifier : public DesktopNotifier {
public:
    // Records the call instead of showing anything, and returns true to report success.
    bool Show(const std::string& title, const std::string& text, const std::string& icon) override {
        shown.push_back(title + " | " + text + " | " + icon);
        return true;
    }
    std::vector<std::string> shown;
};

// Launches of the game's notification object over one data directory, on a
// wall clock the test sets.
class MobileNotificationManagerTest : public ::testing::Test {
protected:
    MobileNotificationManagerTest() {
        Log::SetQuiet(true);
        std::string pattern = (std::filesystem::temp_directory_path() / "lashfall-reminders-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer and
        // returns a directory that is new for this test.
        folder = mkdtemp(pattern.data());
        AppInfo::SetPersistentDataPath(folder);
    }
    ~MobileNotificationManagerTest() override {
        // The loop refers to the scene, so it goes first, and both go before the data path is
        // reset and the folder removed.
        loop.reset();
        scene.reset();
        AppInfo::ResetPersistentDataPath();
        std::error_code ec;
        // The overload with an error code does not throw when removal fails, which matters in a
        // destructor.
        std::filesystem::remove_all(folder, ec);
    }
    void Launch() {
        loop.reset();
        scene.reset();
        scene = std::make_unique<Scene>();
        loop = std::make_unique<MainLoop>(*scene);
        // Clock and notifier are set before the components are added, so the first frame already
        // uses them. The lambda reads now on each call, so a test moves time by changing the
        // field.
        ServiceRegistry::Of(*scene).SetWallClock([this] { return now; });
        ServiceRegistry::Of(*scene).SetDesktopNotifier(notifier);
        GameObject& g = scene->CreateObject("Notifications");
        g.AddComponent<NotificationsManager>();
        reminders = &g.AddComponent<MobileNotificationManager>();
        loop->Frame(0.02f);
    }
    LocalNotifications::Schedule Kept() const {
        // Reads the file and not the running objects, so the tests see what a later launch would
        // find.
        return LocalNotifications::ReadSchedule(folder / LocalNotifications::kScheduleFile);
    }

    std::filesystem::path folder;
    int64_t now = 1'800'000'000'000;
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    std::unique_ptr<Scene> scene;
    std::unique_ptr<MainLoop> loop;
    MobileNotificationManager* reminders = nullptr;
};

TEST_F(MobileNotificationManagerTest, ALaunchSchedulesThirtyTwoRemindersFromOneHourTo743Hours) {
    Launch();
    const LocalNotifications::Schedule kept = Kept();
    ASSERT_EQ(kept.channels.size(), 1u);
    EXPECT_EQ(kept.channels[0].id, "game_channel0");
    EXPECT_EQ(kept.channels[0].name, "Game Alerts");
    EXPECT_EQ(kept.channels[0].description, "Game notifications");
    ASSERT_EQ(kept.scheduled.size(), 32u);
    std::vector<int64_t> hours;
    for (const PendingNotification& p : kept.scheduled) {
        const LocalNotification& n = p.notification;
        EXPECT_EQ(n.title, "We missed you!");
        EXPECT_EQ(n.text, "Isn't the perfect time for a little more?");
        EXPECT_EQ(n.group, "game_channel0");
        EXPECT_EQ(n.smallIcon, "icon_game_small");
        EXPECT_EQ(n.largeIcon, "icon_game_large");
        EXPECT_FALSE(n.badgeNumber);
        EXPECT_FALSE(p.reschedule);
        // Checked before dividing, because the integer division below would hide a remainder.
        EXPECT_EQ((n.fireTime - now) % kHourMs, 0);
        hours.push_back((n.fireTime - now) / kHourMs);
    }
    std::vector<int64_t> expected = {1, 23};
    // The last of the thirty is 47 + 24 × 29 = 743, and with the first two entries that makes 32.
    for (int i = 0; i < 30; ++i) expected.push_back(47 + 24 * i);
    EXPECT_EQ(hours, expected);
    EXPECT_EQ(hours.back(), 743);
}

TEST_F(MobileNotificationManagerTest, TheNextLaunchReplacesTheScheduleCountedFromItself) {
    Launch();
    now += kHourMs;
    Launch();
    const LocalNotifications::Schedule kept = Kept();
    ASSERT_EQ(kept.scheduled.size(), 32u);
    // Counted from the second launch. A leftover from the first would lie an hour earlier, and a
    // schedule merely added to would hold 64 entries.
    EXPECT_EQ(kept.scheduled.front().notification.fireTime, now + kHourMs);
    EXPECT_EQ(kept.scheduled.back().notification.fireTime, now + 743 * kHourMs);
    EXPECT_TRUE(notifier->shown.empty());  // the first launch's first reminder was not yet due
}

TEST_F(MobileNotificationManagerTest, ADueReminderIsShownOnceAndLeavesTheSchedule) {
    Launch();
    now += kHourMs;
    // 300 frames of 0.02 make six seconds of running time, while the wall clock stays where it was
    // put.
    for (int i = 0; i < 300; ++i) loop->Frame(0.02f);  // past the next delivery check
    ASSERT_EQ(notifier->shown.size(), 1u);
    EXPECT_EQ(notifier->shown[0], "We missed you! | Isn't the perfect time for a little more? | icon_game_large");
    for (int i = 0; i < 300; ++i) loop->Frame(0.02f);
    EXPECT_EQ(notifier->shown.size(), 1u);
    // 32 less the one that was shown. It is not planned again, since its reschedule flag is off.
    EXPECT_EQ(Kept().scheduled.size(), 31u);
}

TEST_F(MobileNotificationManagerTest, AnUnreadableScheduleIsReplacedAtLaunch) {
    // An output file stream does not create directories, and no launch has made this one yet.
    std::filesystem::create_directories(folder / "Notifications");
    for (const char* text : {"{\"channels\": 3}", "not json", "{\"channels\": [], \"scheduled\": [{\"id\": 0}]}"}) {
        SCOPED_TRACE(text);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Launch reads it.
        std::ofstream(folder / LocalNotifications::kScheduleFile) << text;
        Launch();
        EXPECT_EQ(Kept().scheduled.size(), 32u);
    }
}

TEST_F(MobileNotificationManagerTest, ANotificationOnAChannelNobodyMadeIsSkipped) {
    Launch();
    // This channel was not created, so the call adds nothing. The next call passes an empty
    // channel name and falls back to the game's own channel.
    reminders->SendNotification("t", "b", now + kHourMs, 3, true, "other_channel", "s", "l");
    reminders->SendNotification("t", "b", now + kHourMs, 3, true, "", "s", "l");
    loop->Frame(0.02f);
    const LocalNotifications::Schedule kept = Kept();
    // The launch's 32 plus one. The new entry is last although it is due after an hour, so entries
    // stay in the order they were added.
    ASSERT_EQ(kept.scheduled.size(), 33u);
    EXPECT_EQ(kept.scheduled.back().notification.group, "game_channel0");
    EXPECT_EQ(kept.scheduled.back().notification.badgeNumber, 3);
    EXPECT_TRUE(kept.scheduled.back().reschedule);
}

}  // namespace
}  // namespace lf::test
