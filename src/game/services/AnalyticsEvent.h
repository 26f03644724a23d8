#pragma once
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/services/DesignAnalytics.h"

namespace lf {

// Which analytics service an event went to.
enum class TypeAnalytics { Design = 0, Progression = 1, App = 2 };

// One event as sent: its service, its id, and the optional value or the
// named parameters it carried.
struct AnalyticsEvent {
    using Value = std::variant<std::monostate, std::string, int, float, double>;
    using Parameter = std::pair<std::string, Value>;

    TypeAnalytics service = TypeAnalytics::Design;
    std::string name;
    TypeProgressionStatus status = TypeProgressionStatus::Undefined;  // progression events
    std::optional<float> designValue;                                 // design events
    std::vector<Parameter> parameters;                                // app events

    bool operator==(const AnalyticsEvent&) const = default;
};

}  // namespace lf
