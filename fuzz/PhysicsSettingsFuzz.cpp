#include "FuzzContext.h"
#include "FuzzFile.h"
#include "engine/physics/PhysicsSettings.h"

// The input is a physics settings file (layers and their collision matrix).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lf::fuzz::FuzzContext::Once();
    const auto file = lf::fuzz::FuzzFile::Write(data, size, "settings.json");
    try {
        lf::PhysicsSettings::Load(file, "physics/settings.json");
    } catch (const lf::ContentError&) {
    }
    return 0;
}
