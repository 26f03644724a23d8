#pragma once
#include <string>

#include "tools/level/LevelDescription.h"

namespace lf::tools {

class DescriptionLines;
struct DescriptionLine;

// Reads a `.level` file (docs/levels.md):
//
//   level Meadow03
//   look levels/meadow/meadow.look
//   section start
//     spawn 0 8 base armor
//   section middle go 12 turn 30 jump
//     spawn -2 7 base high 1.5
//   section finish go 10
//
// Every fault is a ContentError naming the file and the line.
class LevelDescriptionReader {
public:
    static LevelDescription Read(const DescriptionLines& lines);
    static LevelDescription ReadFile(const std::string& path, const std::string& shownName);

    // "base", "armor", "shield", "gun", "balloon", "boss", "none".
    static bool ParseKind(const std::string& word, TypeEnemy& kind);
    static const char* KindName(TypeEnemy kind);

private:
    explicit LevelDescriptionReader(const DescriptionLines& lines) : lines_(lines) {}
    void Statement(const DescriptionLine& line);
    void Header(const DescriptionLine& line);
    void Section(const DescriptionLine& line);
    void Spawn(const DescriptionLine& line);
    void Waypoint(const DescriptionLine& line);
    void Block(const DescriptionLine& line);
    void Placeholder(const DescriptionLine& line, const std::string& kind, size_t first);
    void Listener(const DescriptionLine& line);
    SectionDescription& CurrentSection(const DescriptionLine& line);
    // "high H" at the end of a statement; returns how many words it took.
    float TrailingHigh(const DescriptionLine& line, size_t& end) const;
    void Finish();

    const DescriptionLines& lines_;
    LevelDescription level_;
};

}  // namespace lf::tools
