#pragma once
#include <memory>

#include "engine/render/gl/PixelImage.h"
#include "tools/icons/IconList.h"

namespace lf {
class SdlWindow;
}

namespace lf::tools {

// Draws icons offscreen (no display needed): each entry's models in a little
// scene of their own, lit by a key light and a bright sky, taken over black
// and over white, then cut out, fitted and decorated (IconCompositor).
class IconRenderer {
public:
    // Throws std::runtime_error when no GL context can be made.
    explicit IconRenderer(int renderSize = 1024);
    ~IconRenderer();
    IconRenderer(const IconRenderer&) = delete;
    IconRenderer& operator=(const IconRenderer&) = delete;

    // The finished icon, list.size pixels square. ContentError for broken content.
    PixelImage Draw(const IconEntry& entry, const IconList& list);

private:
    int renderSize_;
    std::unique_ptr<SdlWindow> window_;
};

}  // namespace lf::tools
