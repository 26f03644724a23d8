/*
 * Builds the analytics settings from a JSON content file. Load reads the file and hands the parsed
 * document to FromJson, which copies the fields over an object holding the defaults and checks the
 * log path. The path string travels along so that errors can name the file.
 */
#include "engine/services/AnalyticsSettings.h"

#include "engine/core/ContentError.h"
#include "engine/core/JsonInput.h"
#include "engine/services/SettingsReader.h"

namespace lf {

namespace {
// The log stays inside the data directory whatever the file says.
void CheckInsideDataDirectory(const std::string& name, const std::string& path) {
    const std::filesystem::path p(name);
    // On Windows "C:log" and "\log" do not count as absolute, yet they leave the directory they
    // are appended to; the root name and root directory tests catch them.
    if (name.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
        throw ContentError(path, "eventLog", "expected a relative path under the data directory");
    }
    // Compares whole path parts, so "logs/../../x" is refused while a name such as "a..b" passes.
    for (const auto& part : p) {
        if (part == "..") throw ContentError(path, "eventLog", "may not leave the data directory (\"..\")");
    }
}
}  // namespace

std::shared_ptr<AnalyticsSettings> AnalyticsSettings::FromJson(const nlohmann::ordered_json& json,
                                                               const std::string& path) {
    // These are the same ten keys that are read below; a new setting has to be added in both
    // places.
    const SettingsReader reader(json, path,
                                {"eventLog", "designGameKey", "designSecretKey", "appAnalyticsAppId",
                                 "isDependencyAvailable", "dependencyLatency", "attributionAppToken", "socialAppId",
                                 "socialClientToken", "socialLatency"});
    auto s = std::make_shared<AnalyticsSettings>();
    reader.Read("eventLog", s->eventLog);
    // Checks the value that will be used, whichever source it came from, before the object is
    // handed out.
    CheckInsideDataDirectory(s->eventLog, path);
    reader.Read("designGameKey", s->designGameKey);
    reader.Read("designSecretKey", s->designSecretKey);
    reader.Read("appAnalyticsAppId", s->appAnalyticsAppId);
    reader.Read("isDependencyAvailable", s->isDependencyAvailable);
    // The last two arguments are the accepted range, 0 to 60.
    reader.Read("dependencyLatency", s->dependencyLatency, 0.0f, 60.0f);
    reader.Read("attributionAppToken", s->attributionAppToken);
    reader.Read("socialAppId", s->socialAppId);
    reader.Read("socialClientToken", s->socialClientToken);
    reader.Read("socialLatency", s->socialLatency, 0.0f, 60.0f);
    return s;
}

std::shared_ptr<AnalyticsSettings> AnalyticsSettings::Load(const std::filesystem::path& file, const std::string& path) {
    return FromJson(JsonInput::ReadContent(file, path), path);
}

}  // namespace lf
