/*
 * Pairs a vector, which holds the entries in order, with an index from name to vector position.
 * Entries are never removed singly, so a stored position stays valid until Clear empties both.
 */
#include "game/persistence/SaveParameterMap.h"

namespace lf {

const SaveParameter* SaveParameterMap::Find(std::string_view name) const {
    auto it = index_.find(name);
    if (it == index_.end()) return nullptr;
    return &entries_[it->second];
}

bool SaveParameterMap::Add(SaveParameter entry) {
    if (Contains(entry.name)) return false;
    // Index first: the current size is the new entry's position, and the name must be copied
    // before the entry is moved away.
    index_.emplace(entry.name, entries_.size());
    entries_.push_back(std::move(entry));
    return true;
}

bool SaveParameterMap::Replace(const SaveParameter& entry) {
    auto it = index_.find(entry.name);
    if (it == index_.end()) return false;
    entries_[it->second] = entry;
    return true;
}

void SaveParameterMap::Clear() {
    entries_.clear();
    index_.clear();
}

}  // namespace lf
