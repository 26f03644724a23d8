#pragma once
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiTypes.h"

namespace lf::test {

// Quiet logs, the UI's types, and a portrait screen of the reference size,
// so the touch scene's canvas units are pixels.
class PortraitScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        RegisterUiTypes();
        Screen::SetSize(1080, 1920);
    }
    void TearDown() override { Screen::Reset(); }
};

}  // namespace lf::test
