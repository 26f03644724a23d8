#pragma once
#include <string>

#include "engine/core/FieldVisitor.h"

namespace lf {

// One remote flag: its key and the scene's default.
class ConfigParameterBool {
public:
    std::string name;
    bool defaultValue = false;

    void VisitFields(FieldVisitor& v) {
        v("name", name);
        v("defaultValue", defaultValue);
    }
};

}  // namespace lf
