/*
 * Tests a remote configuration service that reads a local document, with time moved by hand. The
 * fixture's Make builds the service and gives it two defaults; its callbacks wait in the
 * WorkerTasks queue until Step advances both clocks and releases them. FetchAndActivate runs a
 * whole cycle, and the tests then look at the values, the fetch info and the captured log. Two
 * separate groups at the end check how LocalFileUrl turns names into paths and how
 * RemoteConfigValue converts types.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WorkerTasks.h"
#include "engine/services/LocalFileUrl.h"
#include "engine/services/LocalRemoteConfig.h"
#include "engine/services/ServiceTestFolder.h"

namespace lf {
namespace {

// A service over a document in the test's folder, stepped by hand: each
// Step is one hand-over phase a second after the last.
class LocalRemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        // The listener gets a view, so the line is copied into a string to outlast the call.
        Log::SetListener([this](std::string_view line) { logged.emplace_back(line); });
    }
    // The listener holds the fixture's this pointer and must be gone before the fixture is. It
    // also keeps a late log line from the service's destructor out of the logged list, which is
    // destroyed first.
    void TearDown() override { Log::SetListener({}); }

    // Only the document and the two latencies of the given settings are overwritten, so offline
    // and throttle options pass through. A repeated call replaces the service with a new one that
    // has fetched nothing.
    LocalRemoteConfig& Make(const std::string& document, RemoteConfigSettings settings = {}) {
        settings.document = document;
        // Both latencies are shorter than the one second of a Step, so a single Step is enough to
        // finish any one request.
        settings.latency = 0.5f;
        settings.fetchLatency = 0.5f;
        // The clock is read through the fixture at each call, so a test can move the service's
        // time by changing wallMs.
        service = std::make_unique<LocalRemoteConfig>(settings, tasks, [this] { return wallMs; });
        // Level may run from 0 to 1000 and defaults to 3; flag defaults to true. The Step that
        // follows puts the defaults in place before a test reads them.
        service->SetDefaultsAsync({{"level", int64_t{3}, 0, 1000}, {"flag", true}}, {});
        Step();
        return *service;
    }
    // The clocks move before the release, so callbacks already see the new time. The queue runs on
    // now in seconds, the service on wallMs in milliseconds; adding to wallMs alone ages the
    // service without releasing anything.
    void Step() {
        now += 1;
        wallMs += 1000;
        tasks.ReleaseDue(now);
    }
    TypeTaskStatus FetchAndActivate(double expiry = 0) {
        // Starts as a value no test expects, so a callback that never ran can't pass for a
        // completed or faulted fetch.
        TypeTaskStatus status = TypeTaskStatus::Canceled;
        service->FetchAsync(expiry, [&](TypeTaskStatus s) { status = s; });
        Step();
        // Activation is tried even after a failed fetch, which lets the failure tests show that it
        // leaves the old values alone.
        service->ActivateAsync({});
        Step();
        return status;
    }
    bool WasLogged(const std::string& part) const {
        for (const auto& line : logged) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    ServiceTestFolder folder;
    // Declared before service, which is given a reference to it, so the queue is destroyed after
    // the service.
    WorkerTasks tasks;
    float now = 0;
    int64_t wallMs = 1'000'000;
    std::unique_ptr<LocalRemoteConfig> service;
    std::vector<std::string> logged;
};

TEST_F(LocalRemoteConfigTest, DefaultsServeUntilAFetchedValueIsActivated) {
    Make(folder.Write("values.json", R"({"level": 7, "flag": false})").string());
    EXPECT_EQ(service->GetValue("level").LongValue(), 3);
    EXPECT_EQ(service->GetValue("level").source(), TypeValueSource::Default);
    TypeTaskStatus status = TypeTaskStatus::Canceled;
    service->FetchAsync(0, [&](TypeTaskStatus s) { status = s; });
    EXPECT_EQ(service->Info().lastFetchStatus, TypeFetchStatus::Pending);
    Step();
    EXPECT_EQ(status, TypeTaskStatus::Completed);
    EXPECT_EQ(service->Info().lastFetchStatus, TypeFetchStatus::Success);
    // The stamp is the time the fetch finished, not when it was asked for: asked at 1,001,000 and
    // handed over at 1,002,000.
    EXPECT_EQ(service->Info().fetchTime, wallMs);
    EXPECT_EQ(service->GetValue("level").LongValue(), 3);  // fetched, not yet active
    bool activated = false;
    service->ActivateAsync([&](bool a) { activated = a; });
    Step();
    EXPECT_TRUE(activated);
    EXPECT_EQ(service->GetValue("level").LongValue(), 7);
    EXPECT_EQ(service->GetValue("level").source(), TypeValueSource::Remote);
    EXPECT_FALSE(service->GetValue("flag").BooleanValue());
    EXPECT_EQ(service->GetValue("unknown").source(), TypeValueSource::Static);
}

// Each bad value keeps its default, and the log names the document and the field.
TEST_F(LocalRemoteConfigTest, AValueOfTheWrongKindOrOutOfRangeKeepsItsDefault) {
    struct Case {
        const char* document;
        const char* field;
    };
    // Nothing is rounded, clamped or converted: 7.5 isn't a level, -1 and 1001 lie just outside
    // the range, the long number doesn't fit 64 bits, and neither 0 nor a quoted word counts as a
    // flag.
    const std::vector<Case> cases = {
        {R"({"level": "seven", "flag": false})", "level"},
        {R"({"level": 7.5, "flag": false})", "level"},
        {R"({"level": -1, "flag": false})", "level"},
        {R"({"level": 1001, "flag": false})", "level"},
        {R"({"level": 99999999999999999999999, "flag": false})", "level"},
        {R"({"level": 7, "flag": 0})", "flag"},
        {R"({"level": 7, "flag": "false"})", "flag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // Without this, a line logged for an earlier case could satisfy the check for this one.
        logged.clear();
        const std::string file = folder.Write("bad.json", c.document).string();
        Make(file);
        // One bad field doesn't fail the fetch. The other field must still take its document
        // value, which differs from its default so that the two can be told apart.
        EXPECT_EQ(FetchAndActivate(), TypeTaskStatus::Completed);
        const bool isLevelBad = std::string(c.field) == "level";
        EXPECT_EQ(service->GetValue("level").LongValue(), isLevelBad ? 3 : 7);
        EXPECT_EQ(service->GetValue("flag").BooleanValue(), isLevelBad ? false : true);
        EXPECT_TRUE(WasLogged(file + ": " + c.field + ":")) << (logged.empty() ? "" : logged.back());
    }
}

TEST_F(LocalRemoteConfigTest, ADocumentThatCannotBeReadFailsTheFetchAndKeepsTheValues) {
    // The second text is valid JSON but not an object with named fields, and it has to fail as the
    // first does.
    for (const char* text : {"{ not json", "[1, 2]"}) {
        SCOPED_TRACE(text);
        Make(folder.Write("broken.json", text).string());
        EXPECT_EQ(FetchAndActivate(), TypeTaskStatus::Faulted);
        EXPECT_EQ(service->Info().lastFetchStatus, TypeFetchStatus::Failure);
        EXPECT_EQ(service->Info().lastFetchFailureReason, TypeFetchFailureReason::Error);
        EXPECT_EQ(service->GetValue("level").LongValue(), 3);
    }
    Make((folder.path() / "missing.json").string());
    EXPECT_EQ(FetchAndActivate(), TypeTaskStatus::Faulted);
}

TEST_F(LocalRemoteConfigTest, OfflineEveryFetchFails) {
    RemoteConfigSettings settings;
    settings.isOffline = true;
    Make(folder.Write("values.json", R"({"level": 7})").string(), settings);
    EXPECT_EQ(FetchAndActivate(), TypeTaskStatus::Faulted);
    EXPECT_EQ(service->Info().lastFetchFailureReason, TypeFetchFailureReason::Error);
    EXPECT_EQ(service->GetValue("level").LongValue(), 3);
}

TEST_F(LocalRemoteConfigTest, TooManyFetchesAreThrottledUntilTheWindowHasPassed) {
    RemoteConfigSettings settings;
    settings.throttleFetches = 2;
    settings.throttleWindow = 60;
    Make(folder.Write("values.json", R"({"level": 7})").string(), settings);
    // The window counts from the end of the first fetch, one Step from now. That is 1,002,000, so
    // the throttle ends at 1,062,000.
    const int64_t firstFetch = wallMs + 1000;
    EXPECT_EQ(FetchAndActivate(), TypeTaskStatus::Completed);
    EXPECT_EQ(FetchAndActivate(), TypeTaskStatus::Completed);
    EXPECT_EQ(FetchAndActivate(), TypeTaskStatus::Faulted);
    EXPECT_EQ(service->Info().lastFetchStatus, TypeFetchStatus::Failure);
    EXPECT_EQ(service->Info().lastFetchFailureReason, TypeFetchFailureReason::Throttled);
    EXPECT_EQ(service->Info().throttledEndTime, firstFetch + 60'000);
    // Three cycles have brought the clock to 1,007,000; the jump takes it to 1,067,000, past the
    // end of the throttle.
    wallMs += 60'000;
    EXPECT_EQ(FetchAndActivate(), TypeTaskStatus::Completed);
}

TEST_F(LocalRemoteConfigTest, AFetchWithinTheCacheExpiryKeepsWhatWasFetched) {
    const std::string file = folder.Write("values.json", R"({"level": 7})").string();
    Make(file);
    FetchAndActivate();
    folder.Write("values.json", R"({"level": 8})");
    // The first fetch is only a second old, well inside 3600 seconds, so the changed document
    // isn't picked up. An expiry of 0 below forces a new read.
    FetchAndActivate(3600);
    EXPECT_EQ(service->GetValue("level").LongValue(), 7);
    FetchAndActivate(0);
    EXPECT_EQ(service->GetValue("level").LongValue(), 8);
}

TEST(LocalFileUrlTest, LocalPathsAndFileUrlsAreReadAndEveryOtherSchemeIsRefused) {
    const std::filesystem::path root = "/content";
    struct Case {
        const char* name;
        const char* file;  // empty: refused
    };
    // Relative names join the root and absolute ones stay as they are. File URLs match in any
    // letter case, take no host or localhost, and have percent escapes decoded; a bad escape or an
    // encoded zero byte is refused.
    const std::vector<Case> cases = {
        {"config/values.json", "/content/config/values.json"},
        {"/srv/values.json", "/srv/values.json"},
        {"file:///srv/my%20values.json", "/srv/my values.json"},
        {"FILE://localhost/srv/v.json", "/srv/v.json"},
        {"file://studio.example/srv/v.json", ""},
        {"file://", ""},
        {"file:///srv/%zz.json", ""},
        {"file:///srv/%00.json", ""},
        {"https://studio.example/values.json", ""},
        {"http://localhost/values.json", ""},
        {"ftp://host/values.json", ""},
        {"data:application/json,{}", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LocalFileUrl::Result r = LocalFileUrl::Resolve(c.name, root);
        if (*c.file == '\0') {
            EXPECT_FALSE(r.file);
            EXPECT_FALSE(r.error.empty());
        } else {
            ASSERT_TRUE(r.file);
            EXPECT_EQ(r.file->string(), c.file);
        }
    }
}

TEST(RemoteConfigValueTest, TypedReadsConvertTheWayTheServiceDoes) {
    using J = nlohmann::ordered_json;
    const RemoteConfigValue big(J(4294967303LL), TypeValueSource::Remote);  // 2^32 + 7
    // Cut to 32 bits, this would read as 7.
    EXPECT_EQ(big.LongValue(), 4294967303LL);
    // Fractions are cut off, not rounded, and text that isn't a number reads as 0.
    EXPECT_EQ(RemoteConfigValue(J(2.9), TypeValueSource::Remote).LongValue(), 2);
    EXPECT_EQ(RemoteConfigValue(J(true), TypeValueSource::Remote).LongValue(), 1);
    EXPECT_EQ(RemoteConfigValue(J("x"), TypeValueSource::Remote).LongValue(), 0);
    EXPECT_TRUE(RemoteConfigValue(J("true"), TypeValueSource::Remote).BooleanValue());
    EXPECT_FALSE(RemoteConfigValue(J("yes"), TypeValueSource::Remote).BooleanValue());
    EXPECT_TRUE(RemoteConfigValue(J(3), TypeValueSource::Remote).BooleanValue());
    EXPECT_FALSE(RemoteConfigValue().BooleanValue());
    EXPECT_EQ(RemoteConfigValue().StringValue(), "");
}

}  // namespace
}  // namespace lf
