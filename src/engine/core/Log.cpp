#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace lf {

namespace {
spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_st("lashfall");
        l->set_pattern("[%l] %v");
        return l;
    }();
    return *logger;
}
}  // namespace

void Log::Info(std::string_view line) { Logger().info("{}", line); }
void Log::Warn(std::string_view line) { Logger().warn("{}", line); }
void Log::Error(std::string_view line) { Logger().error("{}", line); }
void Log::SetQuiet(bool quiet) { Logger().set_level(quiet ? spdlog::level::warn : spdlog::level::info); }

}  // namespace lf
