/*
 * Tests where the application keeps its data and how it opens URLs. The data path tests work on
 * environment variables and on a static override, the URL tests on a static list of opened URLs
 * and an optional opener callback. As this state outlives a test, each one that changes it
 * restores or clears it at the end. DesktopUrlOpener is tested through the argument list it would
 * run, and no URL it accepts is opened here.
 */
#include "engine/platform/AppInfo.h"
#include "engine/platform/DesktopUrlOpener.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/TempDir.h"

namespace lf::test {
namespace {

// Sets or clears an environment variable for one test and restores it.
class ScopedEnv {
public:
    // A null value unsets the variable. The name is kept as a pointer, so it must outlive this
    // object, as a literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string, since the pointer from getenv may not survive the change below. An
        // empty optional means the variable was unset, which is not the same as set to "".
        if (const char* old = ::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, perhaps after a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(AppInfoTest, DefaultDataDirectoryFollowsTheBaseDirectoryRules) {
    struct Case {
        const char* xdg;
        const char* expected;
    };
    // An absolute value is used as the base; a relative, empty or unset one falls back to
    // .local/share below HOME, which is fixed for the test.
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/lashfall"},
        {"relative/xdg", "/home/player/.local/share/lashfall"},  // relative values are ignored
        {"", "/home/player/.local/share/lashfall"},
        {nullptr, "/home/player/.local/share/lashfall"},
    };
    ScopedEnv home("HOME", "/home/player");
    for (const Case& c : cases) {
        // Made inside the loop, so the variable is restored before the next case sets it.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(AppInfo::DefaultPersistentDataPath(), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "unset");
    }
}

TEST(AppInfoTest, OverrideIsMadeAbsoluteAndResetRestoresTheDefault) {
    TempDir dir;
    // The detour through sub/.. must fold away and leave data directly below the temporary
    // directory.
    AppInfo::SetPersistentDataPath(dir.path() / "sub" / ".." / "data");
    EXPECT_EQ(AppInfo::PersistentDataPath(), dir.path() / "data");
    AppInfo::SetPersistentDataPath("relative-data");
    EXPECT_TRUE(AppInfo::PersistentDataPath().is_absolute());
    // The override is static, so without this later tests would see relative-data.
    AppInfo::ResetPersistentDataPath();
    EXPECT_EQ(AppInfo::PersistentDataPath(), AppInfo::DefaultPersistentDataPath());
}

TEST(AppInfoTest, OverrideRefusesAnEmptyPathOrAFile) {
    TempDir dir;
    // The stream below sits in its own block, so it is closed and the file exists before the path
    // is tried.
    const auto file = dir.path() / "file";
    { std::ofstream(file) << "x"; }
    EXPECT_THROW(AppInfo::SetPersistentDataPath(""), std::invalid_argument);
    try {
        AppInfo::SetPersistentDataPath(file);
        FAIL() << "a file is not a data directory";
    } catch (const std::invalid_argument& e) {
        // The message has to name the refused path, not just say that one was refused.
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    AppInfo::ResetPersistentDataPath();
}

TEST(AppInfoTest, OpenUrlRecordsOnlyUrls) {
    Log::SetQuiet(true);
    // Emptied first, because the list is compared as a whole below.
    AppInfo::ClearOpenedUrls();
    const char* accepted[] = {"https://example.org/app?id=com.lashfall.game", "market://details?id=x"};
    // In turn: empty, no scheme, an empty scheme, a scheme starting with a digit, a space, nothing
    // after the colon, and a trailing line break.
    const char* refused[] = {"", "no scheme", "://x", "1http://x", "https://a b", "https:", "http://x\n"};
    for (const char* url : accepted) EXPECT_TRUE(AppInfo::OpenURL(url)) << url;
    for (const char* url : refused) EXPECT_FALSE(AppInfo::OpenURL(url)) << url;
    EXPECT_EQ(AppInfo::OpenedUrls(), std::vector<std::string>(std::begin(accepted), std::end(accepted)));
    AppInfo::ClearOpenedUrls();
}

}  // namespace
}  // namespace lf::test

namespace lf::test {
namespace {

TEST(AppInfoTest, AnInstalledOpenerGetsEachAcceptedUrl) {
    Log::SetQuiet(true);
    std::vector<std::string> handed;
    // The callback holds a reference to handed, so it must be removed before this test ends.
    AppInfo::SetUrlOpener([&](const std::string& url) {
        handed.push_back(url);
        return true;
    });
    EXPECT_TRUE(AppInfo::OpenURL("https://example.org/a"));
    EXPECT_FALSE(AppInfo::OpenURL("not a url"));
    AppInfo::SetUrlOpener({});
    // With the opener removed a valid URL still succeeds, but it no longer reaches the callback,
    // so handed keeps one entry.
    EXPECT_TRUE(AppInfo::OpenURL("https://example.org/b"));
    EXPECT_EQ(handed, std::vector<std::string>{"https://example.org/a"});
    AppInfo::ClearOpenedUrls();
}

TEST(DesktopUrlOpenerTest, RunsTheOpenerWithTheUrlAsItsOneArgument) {
    const std::string url = "https://example.org/details?id=a;b&c=$(x)";
    // Characters such as ;, & and $( mean something to a shell, so the URL must arrive unchanged
    // as a single argument.
    EXPECT_EQ(DesktopUrlOpener::Arguments(url), (std::vector<std::string>{"xdg-open", url}));
    // A leading dash would read as an option of xdg-open, and file and javascript are refused
    // although they are well-formed schemes. An empty argument list stands for a refusal.
    for (const char* refused : {"-x", "--help", "file:///etc/passwd", "javascript:alert(1)", "https://a b", ""}) {
        EXPECT_TRUE(DesktopUrlOpener::Arguments(refused).empty()) << refused;
        EXPECT_FALSE(DesktopUrlOpener::Open(refused)) << refused;
    }
}

}  // namespace
}  // namespace lf::test
