#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace lf {

// An object tree described in a content file. Checked when loaded, built
// afresh by each Instantiate.
class Template {
public:
    Template(nlohmann::ordered_json root, std::string path) : root_(std::move(root)), path_(std::move(path)) {}
    const nlohmann::ordered_json& root() const { return root_; }
    const std::string& path() const { return path_; }

    // The loader for Assets::Load<Template>; call once at start-up.
    static void RegisterLoader();
    // Parses a content file, naming it in the error (JsonInput::ReadContent).
    static nlohmann::ordered_json ReadJsonFile(const std::string& file, const std::string& shownName);

private:
    nlohmann::ordered_json root_;
    std::string path_;
};

}  // namespace lf
