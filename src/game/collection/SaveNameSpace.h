#pragma once
#include <set>
#include <string>

namespace lf {

class ContentObjectReader;

// A collection's groups and items keep their records under their names in
// one name space of the save, so a name used twice would make two records
// one. Fed every name of a content file in order, it fails on the first
// repeat, naming the field.
class SaveNameSpace {
public:
    // `itemField` is the items' name field ("weapon", "arms").
    SaveNameSpace(const ContentObjectReader& r, std::string itemField);

    void AddGroup(size_t group, const std::string& name);
    void AddItem(size_t group, size_t item, const std::string& name);

private:
    const ContentObjectReader& reader_;
    std::string itemField_;
    std::set<std::string> names_;
};

}  // namespace lf
