#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lf {

class Object;

// A slot index with the generation it was handed out in. A released slot bumps
// its generation, so every id issued before reads as none afterwards.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never issued: a default id is none
    bool operator==(const ObjectId&) const = default;
};

class ObjectRegistry {
public:
    static ObjectId Register(Object* object);
    static void Release(ObjectId id);
    static Object* Resolve(ObjectId id) {
        auto& slots = Slots();
        if (id.index >= slots.size()) return nullptr;
        const Slot& s = slots[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    static size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
};

}  // namespace lf
