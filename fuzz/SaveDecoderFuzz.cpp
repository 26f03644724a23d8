#include "FuzzContext.h"
#include "game/persistence/SaveCipher.h"
#include "game/persistence/SaveFormatError.h"
#include "game/persistence/SaveJsonFormat.h"
#include "game/persistence/SaveSettings.h"

namespace {

const lf::SaveCipher& Cipher() {
    static const lf::SaveCipher cipher = [] {
        lf::fuzz::FuzzContext::Once();
        const auto settings = lf::SaveSettings::Load(lf::Assets::ContentRoot() / "config/save.json", "config/save.json");
        return lf::SaveCipher(settings->secret, settings->addSecret);
    }();
    return cipher;
}

void Decode(std::string_view fileText) {
    try {
        lf::SaveJsonFormat::Read(Cipher().Decrypt(fileText));
    } catch (const lf::SaveFormatError&) {
    }
}

}  // namespace

// The input is the record's JSON. It is read as the store reads a file, both
// as it stands (the file's text deciphered to that JSON) and as a file's
// text of its own, so the Base64, cipher and UTF-16 layers see arbitrary
// bytes as well.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = lf::fuzz::FuzzContext::Text(data, size);
    try {
        lf::SaveJsonFormat::Read(text);
    } catch (const lf::SaveFormatError&) {
    }
    Decode(text);
    std::string enciphered;
    try {
        enciphered = Cipher().Encrypt(text);
    } catch (const lf::SaveFormatError&) {
        return 0;  // not UTF-8: no record the game writes holds it
    }
    Decode(enciphered);
    return 0;
}
