/*
 * Appends events to a text file, one JSON object a line. Write builds the line from the clock and
 * its arguments before it takes the mutex, which guards the file and the broken flag, so lines
 * from two threads may land slightly out of time order.
 */
#include "engine/services/EventLog.h"

#include <chrono>
#include <ctime>
#include <fmt/format.h>
#include <fstream>

#include "engine/core/Log.h"

namespace lf {

namespace {
int64_t SystemMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

EventLog::EventLog(std::filesystem::path file, Clock clock)
    : file_(std::move(file)), clock_(clock ? clock : SystemMilliseconds) {}

std::string EventLog::FormatTime(int64_t milliseconds) {
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(milliseconds % 1000));
}

void EventLog::Write(std::string_view service, std::string_view event, Json parameters) {
    Json line;
    line["time"] = FormatTime(clock_());
    line["service"] = service;
    line["event"] = event;
    line["parameters"] = std::move(parameters);
    // Indent -1 keeps the object on one line, and `replace` puts U+FFFD for invalid UTF-8 where
    // dump would otherwise throw.
    const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    const std::lock_guard lock(mutex_);
    if (isBroken_ || file_.empty()) return;
    std::error_code ec;
    // A failure here is left to show in the stream check below.
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << text;
    out.flush();
    if (out) return;
    isBroken_ = true;
    Log::Error("analytics: cannot write the event log {}; events of this run are dropped", file_.string());
}

}  // namespace lf
