#pragma once
#include <string>

#include "engine/core/FieldVisitor.h"

namespace lf {

class Parameter;

// The saved state of one collectable or countable item, keyed by the `name`
// of its Parameter. A value: copies are independent.
class SaveParameter {
public:
    std::string name;
    int progress = 0;
    bool isSelect = false;

    SaveParameter() = default;
    SaveParameter(std::string name, int progress, bool isSelect);
    explicit SaveParameter(const Parameter& parameter);

    void VisitFields(FieldVisitor& v) {
        v("name", name);
        v("progress", progress);
        v("isSelect", isSelect);
    }
    bool operator==(const SaveParameter&) const = default;
};

}  // namespace lf
