#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace lf::tools {

// Runs the level tool over description files under a content root: each
// `name.level` becomes the template `name.json` beside it.
class LevelGenerator {
public:
    explicit LevelGenerator(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

    // Every `.level` file under the content root, as content paths, sorted.
    std::vector<std::string> FindDescriptions() const;
    // The template text for one description (a content path). Throws
    // ContentError naming the description or its look.
    std::string Generate(const std::string& description) const;
    static std::string TemplatePath(const std::string& description);

    // Writes the template; false when it already held exactly this text.
    bool Write(const std::string& description) const;
    // True when the committed template matches its description.
    bool isUpToDate(const std::string& description) const;

private:
    std::filesystem::path root_;
};

}  // namespace lf::tools
