#include "FuzzContext.h"
#include "FuzzFile.h"
#include "engine/services/LocalNotifications.h"

// The schedule a device keeps in the data directory, read back at launch.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lf::fuzz::FuzzContext::Once();
    const auto file = lf::fuzz::FuzzFile::Write(data, size, "schedule.json");
    try {
        lf::LocalNotifications::ReadSchedule(file);
    } catch (const lf::ContentError&) {
    }
    return 0;
}
