#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

// What the running application knows about itself: its version, identifier
// and platform, where it keeps persistent data, and its requests to open web
// pages. Main-thread only.
class AppInfo {
public:
    static const std::string& Version();
    static void SetVersion(std::string version);
    static const std::string& Identifier();
    static void SetIdentifier(std::string identifier);
    static std::string_view Platform();

    // The override when one is set, else the platform's default below.
    static std::filesystem::path PersistentDataPath();
    // $XDG_DATA_HOME/lashfall when that is an absolute path, else
    // ~/.local/share/lashfall; empty when no home directory is known.
    static std::filesystem::path DefaultPersistentDataPath();
    // Made absolute. Throws std::invalid_argument when `dir` is empty or
    // names something that is not a directory.
    static void SetPersistentDataPath(const std::filesystem::path& dir);
    static void ResetPersistentDataPath();

    // Records and logs the request, then hands it to the installed opener;
    // with none installed (headless runs, tests) nothing is run. False, and
    // nothing recorded, for text that is not an absolute URL with a scheme.
    static bool OpenURL(std::string_view url);
    // What actually shows a page: the windowed game installs the desktop's
    // URL opener; an empty function removes it.
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);
    static const std::vector<std::string>& OpenedUrls();
    static void ClearOpenedUrls();
    static bool IsUrl(std::string_view url);

private:
    static std::filesystem::path HomeDirectory();
};

}  // namespace lf
