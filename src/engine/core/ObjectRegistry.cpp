/*
 * Keeps the table that maps ids to objects and reuses released slots, last released first.
 * Register and Release share the slots, the free list and the live count, and must change them
 * together.
 */
#include "engine/core/ObjectRegistry.h"

namespace lf {

namespace {
std::vector<uint32_t>& FreeList() {
    static std::vector<uint32_t> list;
    return list;
}
size_t& Live() {
    static size_t live = 0;
    return live;
}
}  // namespace

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    static std::vector<Slot> slots;
    return slots;
}

ObjectId ObjectRegistry::Register(Object* object) {
    auto& slots = Slots();
    auto& freeList = FreeList();
    uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = object;
    ++Live();
    return {index, slots[index].generation};
}

void ObjectRegistry::Release(ObjectId id) {
    auto& slots = Slots();
    // A second release of one id stops here, so ReleaseId followed by the destructor frees the
    // slot once.
    if (id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    Slot& s = slots[id.index];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;
    FreeList().push_back(id.index);
    --Live();
}

size_t ObjectRegistry::LiveCount() { return Live(); }

}  // namespace lf
