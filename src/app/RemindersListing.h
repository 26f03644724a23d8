#pragma once
#include <filesystem>
#include <ostream>

namespace lf {

// `lashfall --reminders`: what the last launch left scheduled in the data
// directory, soonest first, with the time left until each.
class RemindersListing {
public:
    // 0, or 1 when the schedule cannot be read (the fault is printed).
    static int Print(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);
};

}  // namespace lf
