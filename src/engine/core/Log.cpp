/*
 * Sends log lines to a coloured stderr logger and passes warnings and errors on to one optional
 * listener, guarded by a mutex.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>

namespace lf {

namespace {
spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("lashfall");
        l->set_pattern("[%l] %v");
        return l;
    }();
    return *logger;
}

std::mutex listenerMutex;
std::function<void(std::string_view)> listener;

// The lock is held during the call, so a listener must not log a warning or error or replace
// itself.
void Tell(std::string_view line) {
    const std::lock_guard lock(listenerMutex);
    if (listener) listener(line);
}
}  // namespace

// The line is passed as an argument, so braces in it are not read as a format.
void Log::Info(std::string_view line) { Logger().info("{}", line); }
void Log::Warn(std::string_view line) {
    Logger().warn("{}", line);
    Tell(line);
}
void Log::Error(std::string_view line) {
    Logger().error("{}", line);
    Tell(line);
}
void Log::SetListener(std::function<void(std::string_view line)> l) {
    const std::lock_guard lock(listenerMutex);
    listener = std::move(l);
}
void Log::SetQuiet(bool quiet) { Logger().set_level(quiet ? spdlog::level::warn : spdlog::level::info); }

}  // namespace lf
