#pragma once
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace lf {

// Where the analytics services of this build send what they are told: one
// JSON object a line, {"time", "service", "event", "parameters"}, appended
// to a file under the persistent data directory, so the studio's report
// tool reads them after a run (or many). Writes from any thread. A file
// that cannot be opened is reported once and the events are dropped; the
// game goes on.
class EventLog {
public:
    using Json = nlohmann::ordered_json;
    using Clock = int64_t (*)();  // milliseconds since the Unix epoch

    explicit EventLog(std::filesystem::path file, Clock clock = nullptr);

    void Write(std::string_view service, std::string_view event, Json parameters = Json::object());
    const std::filesystem::path& file() const { return file_; }
    // "2026-12-24T09:56:21.123Z"
    static std::string FormatTime(int64_t milliseconds);

private:
    std::filesystem::path file_;
    Clock clock_;
    std::mutex mutex_;
    bool isBroken_ = false;
};

}  // namespace lf
