/*
 * Builds a LevelDescription from the statements of a level file. Read feeds the lines in order to
 * Statement, which picks a handler by keyword, and then calls Finish for the rules that need the
 * whole level. The handlers share level_: header values come before the first section, and spawns,
 * waypoints, blocks and places go to the section opened last. A fault throws at once, so a caller
 * gets a complete level or none.
 */
#include "tools/level/LevelDescriptionReader.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "engine/core/ContentError.h"
#include "engine/core/JsonInput.h"
#include "tools/level/DescriptionLines.h"

namespace lf::tools {

namespace {
// Read in both directions, by ParseKind and KindName, so names and values must each stay unique.
// The count has to match the entries: a larger one would leave null names that ParseKind compares
// with.
constexpr std::array<std::pair<const char*, TypeEnemy>, 7> kKinds = {{{"base", TypeEnemy::Base},
                                                                       {"armor", TypeEnemy::Armor},
                                                                       {"shield", TypeEnemy::Shield},
                                                                       {"gun", TypeEnemy::Gun},
                                                                       {"balloon", TypeEnemy::Balloon},
                                                                       {"boss", TypeEnemy::Boss},
                                                                       {"none", TypeEnemy::None}}};
// 'jump' here is the kind of a section. The same word later in the statement is a setting that
// marks the leg onto its stand.
constexpr std::array<std::pair<const char*, TypeSection>, 4> kSections = {{{"start", TypeSection::Start},
                                                                            {"middle", TypeSection::Middle},
                                                                            {"finish", TypeSection::Finish},
                                                                            {"jump", TypeSection::Jump}}};
bool IsPropKind(const std::string& word) {
    const auto& kinds = PropKinds();
    return std::find(kinds.begin(), kinds.end(), word) != kinds.end();
}

// Built from PropKinds, so the message follows when a kind is added.
std::string PropKindList() {
    std::string out;
    for (const std::string& k : PropKinds()) out += (out.empty() ? "" : ", ") + k;
    return out;
}
}  // namespace

// Leaves kind untouched when the word is unknown, so callers must look at the result.
bool LevelDescriptionReader::ParseKind(const std::string& word, TypeEnemy& kind) {
    for (const auto& [name, value] : kKinds) {
        if (word != name) continue;
        kind = value;
        return true;
    }
    return false;
}

const char* LevelDescriptionReader::KindName(TypeEnemy kind) {
    for (const auto& [name, value] : kKinds) {
        if (value == kind) return name;
    }
    return "?";
}

LevelDescription LevelDescriptionReader::ReadFile(const std::string& path, const std::string& shownName) {
    return Read(DescriptionLines::FromFile(path, shownName));
}

LevelDescription LevelDescriptionReader::Read(const DescriptionLines& lines) {
    LevelDescriptionReader reader(lines);
    reader.level_.file = lines.file();
    for (const DescriptionLine& line : lines.lines()) reader.Statement(line);
    reader.Finish();
    // A member is not moved implicitly on return; without std::move the whole level would be
    // copied.
    return std::move(reader.level_);
}

void LevelDescriptionReader::Statement(const DescriptionLine& line) {
    const std::string& key = line.words[0];
    if (key == "level" || key == "look" || key == "seed" || key == "exclusive") return Header(line);
    if (key == "onend") return Listener(line);
    if (key == "section") return Section(line);
    if (key == "spawn") return Spawn(line);
    if (key == "via") return Waypoint(line);
    if (key == "block") return Block(line);
    // The last argument is the index of the x word: 1 in 'gun 2 5', but 2 in 'prop crate 2 5',
    // where the kind comes first.
    if (key == "gun") return Placeholder(line, "gun", 1);
    if (key == "prop") {
        if (line.words.size() < 2 || !IsPropKind(line.words[1])) {
            lines_.Fail(line, "'prop' needs one of " + PropKindList());
        }
        return Placeholder(line, line.words[1], 2);
    }
    lines_.Fail(line, "unknown statement '" + key + "'");
}

void LevelDescriptionReader::Header(const DescriptionLine& line) {
    const std::string& key = line.words[0];
    if (!level_.sections.empty()) lines_.Fail(line, "'" + key + "' belongs before the first section");
    // Handled before the others because it takes no value, while they need exactly one. A repeated
    // header statement replaces the earlier value.
    if (key == "exclusive") {
        lines_.Expect(line, 0, 0);
        level_.isExclusive = true;
        return;
    }
    lines_.Expect(line, 1, 1);
    if (key == "level") level_.name = line.words[1];
    if (key == "look") level_.look = line.words[1];
    if (key == "seed") {
        const int seed = lines_.WholeNumber(line, 1);
        if (seed < 0) lines_.Fail(line, "the seed must be 0 or above");
        level_.seed = static_cast<uint32_t>(seed);
    }
}

void LevelDescriptionReader::Listener(const DescriptionLine& line) {
    lines_.Expect(line, 2, 3);
    ListenerDescription l{line.words[1], line.words[2], std::nullopt};
    // Four words mean the optional argument is there. Statements are split at spaces, so it has to
    // be a single word: '[1,2]' is read as one value, but '[1, 2]' makes five words and fails in
    // Expect.
    if (line.words.size() == 4) {
        try {
            // The parse error is turned into a fault that names the file and line.
            l.arg = JsonInput::Parse(line.words[3]);
        } catch (const JsonInputError&) {
            lines_.Fail(line, "the argument '" + line.words[3] + "' is not a JSON value");
        }
    }
    level_.onEndLevel.push_back(std::move(l));
}

void LevelDescriptionReader::Section(const DescriptionLine& line) {
    if (line.words.size() < 2) lines_.Fail(line, "'section' needs a kind: start, middle, jump or finish");
    SectionDescription s;
    s.line = line.number;
    bool isKnown = false;
    for (const auto& [name, value] : kSections) {
        if (line.words[1] != name) continue;
        s.typeSection = value;
        isKnown = true;
    }
    if (!isKnown) lines_.Fail(line, "unknown section kind '" + line.words[1] + "'");
    // 'jump' stands alone, while the other settings take the next word, which ++i steps over. In
    // 'section middle go 4 turn -30 jump' this sets go to 4, turn to -30 and isJump. Settings left
    // out keep the defaults of SectionDescription, and Number reports a missing value.
    for (size_t i = 2; i < line.words.size(); ++i) {
        const std::string& w = line.words[i];
        if (w == "jump") {
            s.isJump = true;
            continue;
        }
        if (w != "go" && w != "turn" && w != "rise") lines_.Fail(line, "unknown section setting '" + w + "'");
        const float value = lines_.Number(line, ++i);
        if (w == "go") s.go = value;
        if (w == "turn") s.turn = value;
        if (w == "rise") s.rise = value;
    }
    if (s.go < 0) lines_.Fail(line, "'go' must be 0 or above");
    level_.sections.push_back(std::move(s));
}

// The reference points into the sections vector, so it holds only until the next section is added.
// The handlers use it within one statement.
SectionDescription& LevelDescriptionReader::CurrentSection(const DescriptionLine& line) {
    if (level_.sections.empty()) lines_.Fail(line, "'" + line.words[0] + "' belongs inside a section");
    return level_.sections.back();
}

// Reads an optional 'high H' at the end and sets `end` to the count of words before it. 'spawn 2 6
// base high 1.5' has six words, so it returns 1.5 with end = 4. Without the pair, end is the full
// count and the height is 0. Callers run it first and check their own words against end.
float LevelDescriptionReader::TrailingHigh(const DescriptionLine& line, size_t& end) const {
    end = line.words.size();
    if (end < 3 || line.words[end - 2] != "high") return 0;
    const float high = lines_.Number(line, end - 1);
    if (high < 0) lines_.Fail(line, "'high' must be 0 or above");
    end -= 2;
    return high;
}

void LevelDescriptionReader::Spawn(const DescriptionLine& line) {
    SectionDescription& section = CurrentSection(line);
    SpawnDescription s;
    s.line = line.number;
    size_t end = 0;
    s.high = TrailingHigh(line, end);
    // Four words are the least: the keyword, x, z and one kind.
    if (end < 4) lines_.Fail(line, "'spawn' needs x, z and at least one enemy kind");
    s.at = {lines_.Number(line, 1), lines_.Number(line, 2)};
    // Stops at end, so 'high' and its number are not taken for enemy kinds. Kinds keep their
    // written order, repeats included.
    for (size_t i = 3; i < end; ++i) {
        TypeEnemy kind = TypeEnemy::Base;
        if (!ParseKind(line.words[i], kind)) lines_.Fail(line, "unknown enemy kind '" + line.words[i] + "'");
        s.kinds.push_back(kind);
    }
    section.spawns.push_back(std::move(s));
}

void LevelDescriptionReader::Waypoint(const DescriptionLine& line) {
    SectionDescription& section = CurrentSection(line);
    lines_.Expect(line, 2, 3);
    WaypointDescription w{{lines_.Number(line, 1), lines_.Number(line, 2)}, false, line.number};
    if (line.words.size() == 4) {
        if (line.words[3] != "jump") lines_.Fail(line, "'via' ends with 'jump' or nothing");
        w.isJump = true;
    }
    section.waypoints.push_back(w);
}

void LevelDescriptionReader::Block(const DescriptionLine& line) {
    SectionDescription& section = CurrentSection(line);
    size_t end = 0;
    BlockDescription b;
    b.line = line.number;
    b.high = TrailingHigh(line, end);
    // Five is the keyword plus x, z, width and depth.
    if (end != 5) lines_.Fail(line, "'block' takes x, z, width, depth and optionally 'high H'");
    b.at = {lines_.Number(line, 1), lines_.Number(line, 2)};
    b.size = {lines_.Number(line, 3), lines_.Number(line, 4)};
    // size.y holds the depth, which runs along z.
    if (b.size.x <= 0 || b.size.y <= 0) lines_.Fail(line, "a block's width and depth must be above 0");
    section.blocks.push_back(b);
}

void LevelDescriptionReader::Placeholder(const DescriptionLine& line, const std::string& kind, size_t first) {
    SectionDescription& section = CurrentSection(line);
    size_t end = 0;
    PlaceholderDescription p;
    p.kind = kind;
    p.line = line.number;
    p.high = TrailingHigh(line, end);
    // Besides x and z only the words before them may remain: 'gun 2 5' has first = 1 and end = 3.
    if (end != first + 2) lines_.Fail(line, "'" + line.words[0] + "' takes x, z and optionally 'high H'");
    p.at = {lines_.Number(line, first), lines_.Number(line, first + 1)};
    section.placeholders.push_back(std::move(p));
}

void LevelDescriptionReader::Finish() {
    const std::string& file = lines_.file();
    if (level_.name.empty()) throw ContentError(file, "level", "the level has no name ('level NAME')");
    if (level_.look.empty()) throw ContentError(file, "look", "the level names no look ('look FILE')");
    // Also guarantees that back() below has a section to return.
    if (level_.sections.size() < 2) throw ContentError(file, "section", "a level needs at least two sections");
    // The finish is the last section by position; its kind word is not looked at here.
    const SectionDescription& finish = level_.sections.back();
    if (!finish.spawns.empty()) {
        throw ContentError(file, "line " + std::to_string(finish.spawns[0].line), "the finish holds enemy spawns");
    }
}

}  // namespace lf::tools
