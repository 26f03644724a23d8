/*
 * Groups and items insert into one shared set, so a group and an item with the same name clash
 * too. The insert itself detects the repeat.
 */
#include "game/collection/SaveNameSpace.h"

#include "game/collection/ContentObjectReader.h"

namespace lf {

// The reader is held by reference and must outlive this object.
SaveNameSpace::SaveNameSpace(const ContentObjectReader& r, std::string itemField)
    : reader_(r), itemField_(std::move(itemField)) {}

void SaveNameSpace::AddGroup(size_t group, const std::string& name) {
    if (!names_.insert(name).second) reader_.Fail(ContentObjectReader::Index("groups", group) + ".name", "repeats a name");
}

void SaveNameSpace::AddItem(size_t group, size_t item, const std::string& name) {
    if (names_.insert(name).second) return;
    const std::string field = ContentObjectReader::Index("groups", group) + "." + ContentObjectReader::Index("items", item) + "." + itemField_;
    reader_.Fail(field, "\"" + name + "\" is already in the collection");
}

}  // namespace lf
