#pragma once
#include <optional>
#include <string>
#include <variant>

namespace lf {

// Which analytics service an event went to.
enum class TypeAnalytics { Design = 0, Progression = 1, App = 2 };

// Status of a progression event.
enum class TypeProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

// One event as sent: its service, its id, and the optional value or named
// parameter it carried.
struct AnalyticsEvent {
    using Value = std::variant<std::monostate, std::string, int, float>;

    TypeAnalytics service = TypeAnalytics::Design;
    std::string name;
    TypeProgressionStatus status = TypeProgressionStatus::Undefined;  // progression events
    std::optional<float> designValue;                                 // design events
    std::string parameterName;                                        // app events
    Value parameterValue;

    bool operator==(const AnalyticsEvent&) const = default;
};

}  // namespace lf
