/*
 * Lays the finished PNGs of the listed icons out in rows on one picture, reading them from the
 * icon folder rather than drawing them.
 */
#include "tools/icons/IconSheet.h"

#include <algorithm>

#include "engine/render/gl/PngFile.h"

namespace lf::tools {

void IconSheet::Write(const IconList& list, const std::filesystem::path& contentRoot, const std::filesystem::path& png) {
    constexpr int kColumns = 5;
    const int cell = list.size + 16;
    const int count = static_cast<int>(list.icons.size());
    const int columns = std::max(1, std::min(kColumns, count));
    // Rounds up: 7 icons make 5 columns and (7 + 4) / 5 = 2 rows. An empty list still gets one
    // blank cell.
    const int rows = std::max(1, (count + columns - 1) / columns);
    PixelImage sheet(columns * cell, rows * cell, Vec4(0.16f, 0.22f, 0.42f, 1));
    for (int i = 0; i < count; ++i) {
        const PixelImage icon = PngFile::Read(contentRoot / IconList::kFolder / list.icons[size_t(i)].file);
        // Half of the cell's 16 spare pixels goes before the icon.
        const int ox = (i % columns) * cell + 8;
        const int oy = (i / columns) * cell + 8;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                const Vec4 c = icon.At(x, y);
                sheet.Blend(ox + x, oy + y, Vec4(Vec3(c), 1), c.a);
            }
        }
    }
    PngFile::Write(png, sheet);
}

}  // namespace lf::tools
