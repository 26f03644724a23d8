#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/gl/GlContextInfo.h"

namespace lf::test {

// A hidden window with a current GL context for tests that draw. Falls back
// to SDL's offscreen driver without a display; a machine where not even that
// gives a context skips the drawing tests and says why.
class GlTestWindow {
public:
    static std::unique_ptr<SdlWindow> Open(int width, int height, bool isGlesAllowed, std::string& whyNot) {
        SdlWindow::Options options;
        options.width = width;
        options.height = height;
        options.isHidden = true;
        options.isVsync = false;
        options.isResizable = false;
        options.isGlesAllowed = isGlesAllowed;
        options.isOffscreenFallback = true;
        try {
            return std::make_unique<SdlWindow>(options);
        } catch (const std::runtime_error& e) {
            whyNot = e.what();
            return nullptr;
        }
    }
};

#define LF_OPEN_GL_WINDOW(var, w, h, gles)                                   \
    std::string var##WhyNot;                                                 \
    auto var = ::lf::test::GlTestWindow::Open((w), (h), (gles), var##WhyNot); \
    if (!var) GTEST_SKIP() << "no GL display can be made: " << var##WhyNot

}  // namespace lf::test
