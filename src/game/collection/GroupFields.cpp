/*
 * Fills the shared group fields through the reader, whose exception ends the read at the first
 * fault.
 */
#include "game/collection/GroupFields.h"

#include "game/collection/ContentObjectReader.h"

namespace lf {

GroupFields GroupFields::Read(const ContentObjectReader& r) {
    GroupFields f;
    f.name = r.String("name", true);
    f.icon = r.String("icon", false);
    f.maxProgress = r.Int("maxProgress", 1, 0, true);
    f.progress = r.Int("progress", 0, 0);
    // Equal values pass: 5 of 5 is accepted, 6 of 5 is not.
    if (f.progress > f.maxProgress) r.Fail("progress", "is above maxProgress");
    f.isSelect = r.Bool("isSelect", false);
    f.unlockMoney = r.Int("unlockMoney", 0, 0, true);
    return f;
}

}  // namespace lf
