/*
 * Builds each template's text in memory from a description, then compares it with the JSON file
 * beside that description or writes it there. The text has one source, Generate, which reads the
 * description, then the look it names, and hands both to the builder. Write and isUpToDate compare
 * byte for byte, so equal input has to give equal text or templates would look changed on every
 * run.
 */
#include "tools/level/LevelGenerator.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/ContentError.h"
#include "tools/level/JsonStyle.h"
#include "tools/level/LevelDescriptionReader.h"
#include "tools/level/LevelTemplateBuilder.h"
#include "tools/level/LookDescriptionReader.h"

namespace lf::tools {

namespace {
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as empty text, so a template not yet built simply differs
    // from the generated one.
    if (!in) return {};
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

std::vector<std::string> LevelGenerator::FindDescriptions() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
        if (entry.is_regular_file() && entry.path().extension() == ".level") {
            found.push_back(std::filesystem::relative(entry.path(), root_).generic_string());
        }
    }
    // Directory iteration has no fixed order; sorting keeps runs and their messages the same on
    // every machine.
    std::sort(found.begin(), found.end());
    return found;
}

std::string LevelGenerator::TemplatePath(const std::string& description) {
    std::filesystem::path p(description);
    p.replace_extension(".json");
    return p.generic_string();
}

std::string LevelGenerator::Generate(const std::string& description) const {
    const LevelDescription level = LevelDescriptionReader::ReadFile((root_ / description).string(), description);
    if (!std::filesystem::exists(root_ / level.look)) {
        throw ContentError(description, "look", "the look file '" + level.look + "' does not exist");
    }
    const LookDescription look = LookDescriptionReader::ReadFile((root_ / level.look).string(), level.look);
    LevelTemplateBuilder builder(level, look);
    return JsonStyle::Write(builder.Build());
}

bool LevelGenerator::Write(const std::string& description) const {
    const std::string text = Generate(description);
    const std::filesystem::path out = root_ / TemplatePath(description);
    if (ReadText(out) == text) return false;
    // The text goes to a temporary file first and the rename swaps it in, so a failed write leaves
    // the old template as it was. The inner block closes the stream before the rename.
    const std::filesystem::path temp = out.string() + ".tmp";
    {
        std::ofstream file(temp, std::ios::binary);
        file << text;
        if (!file) throw ContentError(TemplatePath(description), "", "cannot write the file");
    }
    std::filesystem::rename(temp, out);
    return true;
}

bool LevelGenerator::isUpToDate(const std::string& description) const {
    return ReadText(root_ / TemplatePath(description)) == Generate(description);
}

}  // namespace lf::tools
