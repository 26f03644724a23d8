#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"

namespace lf::fuzz {

// What every harness shares: the game's real content folder (so that
// references inside an input resolve as in the game), a quiet log, and the
// input as text. A harness catches only the loader's own refusal; anything
// else escaping (another exception, a crash, a sanitizer report) is a find.
class FuzzContext {
public:
    static void Once() {
        static const bool done = [] {
            Log::SetQuiet(true);
            Assets::SetContentRoot(LASHFALL_CONTENT_DIR);
            return true;
        }();
        (void)done;
    }
    static std::string_view Text(const uint8_t* data, size_t size) {
        return {reinterpret_cast<const char*>(data), size};
    }
    // The input as a content document, or nothing when the entry point
    // refuses it (which is the loader's answer too).
    template <class Use>
    static void WithContent(const uint8_t* data, size_t size, const char* shownName, Use use) {
        Once();
        try {
            const JsonInput::Json doc = JsonInput::ParseContent(Text(data, size), shownName);
            use(doc);
        } catch (const ContentError&) {
        }
    }
};

}  // namespace lf::fuzz
