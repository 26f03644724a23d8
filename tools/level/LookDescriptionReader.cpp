/*
 * Turns the lines of a look description into a LookDescription, one statement at a time, and then
 * checks what no single line can show, such as a material that was never named. ReadFile only
 * loads the lines and hands them to Read. Statement chooses by the first word of a line and leaves
 * materials to Material and weighted templates to Choice. The methods are static and fill the one
 * look passed along, so nothing carries over between two reads.
 */
#include "tools/level/LookDescriptionReader.h"

#include <algorithm>
#include <utility>

#include "engine/core/ContentError.h"
#include "tools/level/DescriptionLines.h"
#include "tools/level/LevelDescription.h"

namespace lf::tools {

LookDescription LookDescriptionReader::ReadFile(const std::string& path, const std::string& shownName) {
    return Read(DescriptionLines::FromFile(path, shownName));
}

LookDescription LookDescriptionReader::Read(const DescriptionLines& lines) {
    LookDescription look;
    look.file = lines.file();
    // Statements may come in any order: a repeated single value overwrites the earlier one, while
    // scenery and backdrop lines add up.
    for (const DescriptionLine& line : lines.lines()) Statement(lines, line, look);
    // The pairs point into `look`, so they must be checked after the loop has filled it; an empty
    // path counts as missing.
    const std::pair<const char*, const std::string*> roles[] = {
        {"top", &look.topMaterial}, {"side", &look.sideMaterial}, {"path", &look.pathMaterial},
        {"pillar", &look.pillarMaterial}};
    for (const auto& [role, path] : roles) {
        if (path->empty()) throw ContentError(look.file, std::string("material ") + role, "the look names no such material");
    }
    if (look.finishTemplate.empty()) throw ContentError(look.file, "finish", "the look names no finish gate");
    if (look.coinsPerLevel > 0 && !look.places.count("coin")) {
        throw ContentError(look.file, "coins", "the look lays coins but places no coin template ('place coin ...')");
    }
    return look;
}

void LookDescriptionReader::Statement(const DescriptionLines& lines, const DescriptionLine& line, LookDescription& look) {
    const std::string& key = line.words[0];
    if (key == "material") return Material(lines, line, look);
    if (key == "scenery") return look.scenery.push_back(Choice(lines, line));
    if (key == "backdrop") return look.backdrop.push_back(Choice(lines, line));
    if (key == "place") {
        // The bounds count the words after the keyword, so 'place gun mobs/section_gun.json
        // RocketGun' has three of them and four words in all.
        lines.Expect(line, 2, 3);
        const auto& kinds = PropKinds();
        const std::string& kind = line.words[1];
        const bool isToolPlaced = kind == "gun" || kind == "coin";
        if (!isToolPlaced && std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
            lines.Fail(line, "'place' fills no kind of place named '" + kind + "'");
        }
        // A second line for the same kind replaces the first. Without a fourth word the last field
        // is stored empty.
        look.places[line.words[1]] = {line.words[2], line.words.size() == 4 ? line.words[3] : ""};
        return;
    }
    // The remaining statements take exactly one value, so an unknown keyword also meets this check
    // before the Fail at the end.
    lines.Expect(line, 1, 1);
    if (key == "edge") return void(look.edgeTemplate = line.words[1]);
    if (key == "finish") return void(look.finishTemplate = line.words[1]);
    if (key == "pillar") return void(look.pillarTemplate = line.words[1]);
    if (key == "base") return void(look.base = lines.Number(line, 1));
    if (key == "pathwidth") return void(look.pathWidth = lines.Number(line, 1));
    if (key == "density") return void(look.sceneryPerSection = lines.WholeNumber(line, 1));
    if (key == "backdrops") return void(look.backdropCount = lines.WholeNumber(line, 1));
    if (key == "coins") return void(look.coinsPerLevel = lines.WholeNumber(line, 1));
    lines.Fail(line, "unknown statement '" + key + "'");
}

void LookDescriptionReader::Material(const DescriptionLines& lines, const DescriptionLine& line, LookDescription& look) {
    lines.Expect(line, 2, 2);
    const std::string& role = line.words[1];
    const std::string& path = line.words[2];
    if (role == "top") return void(look.topMaterial = path);
    if (role == "side") return void(look.sideMaterial = path);
    if (role == "path") return void(look.pathMaterial = path);
    if (role == "pillar") return void(look.pillarMaterial = path);
    lines.Fail(line, "unknown material role '" + role + "' (top, side, path, pillar)");
}

SceneryChoice LookDescriptionReader::Choice(const DescriptionLines& lines, const DescriptionLine& line) {
    // Counted by hand because the allowed sizes have a gap: three words or five, but not four,
    // which would give only one end of the scale range.
    if (line.words.size() != 3 && line.words.size() != 5) {
        lines.Fail(line, "'" + line.words[0] + "' takes a template, a weight and optionally a scale range");
    }
    SceneryChoice c{line.words[1], lines.Number(line, 2), 1, 1};
    if (line.words.size() == 5) {
        c.scaleMin = lines.Number(line, 3);
        c.scaleMax = lines.Number(line, 4);
    }
    if (c.weight <= 0) lines.Fail(line, "the weight must be above 0");
    // Equal ends are allowed and give a fixed scale: 0.8 1.3 and 1 1 pass, 1.3 0.8 does not.
    if (c.scaleMin <= 0 || c.scaleMax < c.scaleMin) lines.Fail(line, "the scale range must be above 0 and in order");
    return c;
}

}  // namespace lf::tools
