#pragma once
#include <string>

#include "tools/level/LookDescription.h"

namespace lf::tools {

class DescriptionLines;
struct DescriptionLine;

// Reads a `.look` file (docs/levels.md):
//
//   material top levels/meadow/grass.material.json
//   finish levels/meadow/gate.json
//   scenery levels/meadow/tree.json 3 0.8 1.3
//   place gun mobs/section_gun.json RocketGun
//
// Every fault is a ContentError naming the file and the line.
class LookDescriptionReader {
public:
    static LookDescription Read(const DescriptionLines& lines);
    static LookDescription ReadFile(const std::string& path, const std::string& shownName);

private:
    static void Statement(const DescriptionLines& lines, const DescriptionLine& line, LookDescription& look);
    static void Material(const DescriptionLines& lines, const DescriptionLine& line, LookDescription& look);
    static SceneryChoice Choice(const DescriptionLines& lines, const DescriptionLine& line);
};

}  // namespace lf::tools
