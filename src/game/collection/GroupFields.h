#pragma once
#include <string>

namespace lf {

class ContentObjectReader;

// What the weapon and the hand-skin groups' content entries share: the
// group's save name, its picture, its fill and whether it starts chosen.
struct GroupFields {
    std::string name;
    std::string icon;  // empty: no picture
    int progress = 0;
    int maxProgress = 0;
    bool isSelect = false;
    int unlockMoney = 0;

    // Reads them from one group entry, faults named by the reader.
    static GroupFields Read(const ContentObjectReader& r);
};

}  // namespace lf
