#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/SaveParameter.h"

namespace lf {

// The live per-item entries by name, iterated in the order the names were
// first added: the order the save file lists them in.
class SaveParameterMap {
public:
    bool Contains(std::string_view name) const { return index_.find(name) != index_.end(); }
    const SaveParameter* Find(std::string_view name) const;
    // False, and nothing changed, when the name is already there: the first
    // entry of a name wins.
    bool Add(SaveParameter entry);
    // False when the name is absent; never adds one.
    bool Replace(const SaveParameter& entry);
    void Clear();

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<SaveParameter>& entries() const { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<SaveParameter> entries_;
    std::map<std::string, size_t, std::less<>> index_;
};

}  // namespace lf
