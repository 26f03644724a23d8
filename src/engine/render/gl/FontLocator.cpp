/*
 * Resolves a family name to a font file and face index, or throws an error that says what to
 * install. Find parses the name into a pattern, lets fontconfig pick its best match, then rejects
 * the match unless its family and its character coverage both fit. The fontconfig objects live in
 * owning pointers, so each throw on the way releases them.
 */
#include "engine/render/gl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <stdexcept>

namespace lf {

namespace {

// fontconfig always answers with some font; the answer only counts when it
// is the family asked for and it covers the CJK character every level caption uses.
constexpr FcChar32 kCjkProbe = 0x5173;  // 关

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
// A private configuration, destroyed after the look-up: the library-wide one
// would stay allocated until exit.
struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;

// Only builds the error; the caller throws it, with `why` completing the sentence after the family
// name.
std::runtime_error Missing(const std::string& family, const std::string& why) {
    return std::runtime_error("font '" + family + "' " + why + "; install the Debian package " +
                              FontLocator::kPackage + " (apt-get install " + FontLocator::kPackage + ")");
}

bool IsFamily(FcPattern* match, const std::string& family) {
    FcChar8* name = nullptr;
    // A font may carry several family names, for instance one per language, so each is compared
    // until the index runs past the last. The comparison is exact, including case.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (family == reinterpret_cast<const char*>(name)) return true;
    }
    return false;
}

bool CoversCjk(FcPattern* match) {
    // The set still belongs to the pattern, so it is not destroyed here.
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) != FcResultMatch) return false;
    return FcCharSetHasChar(chars, kCjkProbe) != 0;
}

}  // namespace

FontLocator::Found FontLocator::Find(const std::string& family) {
    ConfigPtr config(FcInitLoadConfigAndFonts());
    if (!config) throw Missing(family, "cannot be looked up (fontconfig does not start)");
    PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str())));
    if (!pattern) throw Missing(family, "is not a valid font name");
    // FcFontMatch expects both substitutions to have been made: first the configuration's rules,
    // then defaults for whatever the pattern leaves open.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config.get(), pattern.get(), &result));
    if (!match || result != FcResultMatch) throw Missing(family, "is not installed");
    if (!IsFamily(match.get(), family)) throw Missing(family, "is not installed");
    if (!CoversCjk(match.get())) throw Missing(family, "has no Chinese glyphs");
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) throw Missing(family, "has no file");
    Found found;
    // The string belongs to `match`, so it is copied into the path before `match` is destroyed on
    // return.
    found.file = reinterpret_cast<const char*>(file);
    int index = 0;
    // One file can hold several faces; without an index the first, 0, stands.
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) == FcResultMatch) found.faceIndex = index;
    return found;
}

}  // namespace lf
