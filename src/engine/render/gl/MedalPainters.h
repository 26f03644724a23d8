#pragma once
#include <functional>
#include <map>
#include <string>

namespace lf {

class PaintCanvas;

// The round pictures of the progress screens: the shaded badge and bead
// (white, so the image's colour tints them), the cleared level, the done mark, the bonus gift,
// the event medals (whip, boss), the folded map of the menu's button and one
// medallion per world's landscape (meadow, desert, volcano, frost).
class MedalPainters {
public:
    using Painter = std::function<void(PaintCanvas&)>;
    static void Add(std::map<std::string, Painter, std::less<>>& painters);
};

}  // namespace lf
