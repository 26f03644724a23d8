#include "engine/platform/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"

extern char** environ;

namespace lf {

namespace {

bool StartsWith(const std::string& s, const char* start) { return s.rfind(start, 0) == 0; }

}  // namespace

std::vector<std::string> DesktopUrlOpener::Arguments(const std::string& url) {
    if (!AppInfo::IsUrl(url)) return {};
    if (!StartsWith(url, "https://") && !StartsWith(url, "http://")) return {};
    return {kProgram, url};
}

bool DesktopUrlOpener::Open(const std::string& url) {
    std::vector<std::string> args = Arguments(url);
    if (args.empty()) {
        Log::Warn("OpenURL: \"{}\" is not a web page; not opened", url);
        return false;
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = ::posix_spawnp(&pid, kProgram, nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Log::Warn("OpenURL: cannot run {}: error {}", kProgram, error);
        return false;
    }
    // The opener hands the page to the browser and exits; reap it off the
    // main thread so that no finished child lingers.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace lf
