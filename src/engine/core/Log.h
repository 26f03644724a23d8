#pragma once
#include <fmt/format.h>

#include <functional>
#include <string_view>

namespace lf {

// The engine log. Game code writes plain lines; nothing reads them back but
// tests, through a listener. Any thread may write.
class Log {
public:
    static void Info(std::string_view line);
    static void Warn(std::string_view line);
    static void Error(std::string_view line);
    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        Info(std::string_view(fmt::format(f, std::forward<A>(a)...)));
    }
    template <class... A>
    static void Warn(fmt::format_string<A...> f, A&&... a) {
        Warn(std::string_view(fmt::format(f, std::forward<A>(a)...)));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        Error(std::string_view(fmt::format(f, std::forward<A>(a)...)));
    }
    // Quiet keeps warnings and errors only (tests, benchmarks).
    static void SetQuiet(bool quiet);
    // Hears every warning and error line as well (tests); empty to stop.
    static void SetListener(std::function<void(std::string_view line)> listener);
};

}  // namespace lf
