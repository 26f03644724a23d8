/*
 * Keeps the application's facts in one process-wide AppState and works out where persistent data
 * goes. A data path set by the caller wins over the default, which is built from the environment
 * and then the user database. URL requests are checked by IsUrl, recorded and logged before an
 * opener, if installed, decides the result.
 */
#include "engine/platform/AppInfo.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/Log.h"

namespace lf {

namespace {

struct AppState {
    std::string version = "1.5";
    std::string identifier = "com.lashfall.game";
    std::filesystem::path dataPathOverride;
    std::vector<std::string> openedUrls;
    AppInfo::UrlOpener opener;
};

// Built on first use, so it is ready even for calls made while other statics are being
// initialised.
AppState& State() {
    static AppState state;
    return state;
}

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

bool IsSchemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

}  // namespace

const std::string& AppInfo::Version() { return State().version; }
void AppInfo::SetVersion(std::string version) { State().version = std::move(version); }
const std::string& AppInfo::Identifier() { return State().identifier; }
void AppInfo::SetIdentifier(std::string identifier) { State().identifier = std::move(identifier); }

// Android toolchains define __linux__ too, so __ANDROID__ has to be tested first.
std::string_view AppInfo::Platform() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__linux__)
    return "Linux";
#else
    return "Unknown";
#endif
}

std::filesystem::path AppInfo::HomeDirectory() {
    if (const char* home = NonEmptyEnv("HOME")) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it knows no limit, hence the fallback size.
    std::string buffer(size > 0 ? static_cast<size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives a return value of 0 with found left null, so both are checked.
    // The strings in entry point into buffer; the returned path copies them before it goes away.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
    if (!found->pw_dir || !*found->pw_dir) return {};
    return found->pw_dir;
}

std::filesystem::path AppInfo::DefaultPersistentDataPath() {
    // Relative values of XDG_DATA_HOME are to be ignored, as the base
    // directory rules say.
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "lashfall";
    }
    const std::filesystem::path home = HomeDirectory();
    if (home.empty()) return {};
    return home / ".local" / "share" / "lashfall";
}

std::filesystem::path AppInfo::PersistentDataPath() {
    if (!State().dataPathOverride.empty()) return State().dataPathOverride;
    return DefaultPersistentDataPath();
}

void AppInfo::SetPersistentDataPath(const std::filesystem::path& dir) {
    if (dir.empty()) throw std::invalid_argument("data directory: the path is empty");
    std::error_code ec;
    // A path that does not exist yet is accepted, and nothing is created here.
    if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) {
        throw std::invalid_argument("data directory \"" + dir.string() + "\": exists and is not a directory");
    }
    // Fixed now, so that a later change of working directory does not move the data.
    std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
    if (ec) throw std::invalid_argument("data directory \"" + dir.string() + "\": " + ec.message());
    State().dataPathOverride = absolute.lexically_normal();
}

void AppInfo::ResetPersistentDataPath() { State().dataPathOverride.clear(); }

bool AppInfo::IsUrl(std::string_view url) {
    const size_t colon = url.find(':');
    // Needs a scheme before the first colon and something after it: "a:b" passes, ":b" and "http:"
    // do not.
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == url.size()) return false;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (size_t i = 1; i < colon; ++i) {
        if (!IsSchemeChar(url[i])) return false;
    }
    for (char c : url) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool AppInfo::OpenURL(std::string_view url) {
    if (!IsUrl(url)) {
        Log::Warn("OpenURL: \"{}\" is not a URL; ignored", url);
        return false;
    }
    // Recorded before the opener runs, so a request it refuses is still listed.
    State().openedUrls.emplace_back(url);
    Log::Info("OpenURL: {}", url);
    if (!State().opener) return true;
    return State().opener(std::string(url));
}

void AppInfo::SetUrlOpener(UrlOpener opener) { State().opener = std::move(opener); }

const std::vector<std::string>& AppInfo::OpenedUrls() { return State().openedUrls; }
void AppInfo::ClearOpenedUrls() { State().openedUrls.clear(); }

}  // namespace lf
