#pragma once
#include <string>

#include "engine/core/FieldVisitor.h"

namespace lf {

// One remote integer: its key and the scene's default.
class ConfigParameterInt {
public:
    std::string name;
    int defaultValue = 0;

    void VisitFields(FieldVisitor& v) {
        v("name", name);
        v("defaultValue", defaultValue);
        // Levels and seconds: the remote side refuses negatives, and so does the scene.
        if (defaultValue < 0) v.Reject("defaultValue", "expected a whole number of 0 or more");
    }
};

}  // namespace lf
