/*
 * Converts a recorded session to JSON and back, and checks each field on the way in. Load parses
 * the file and passes it to FromJson, which refuses unknown keys and then runs the Read functions,
 * all filling the same ReplayFile. The first bad field ends the reading with a ContentError, so a
 * caller gets a complete record or none. ReadFrames has to come before the readers of pointers,
 * screens and restarts, because they check their frame numbers against the number of frames.
 * ToJson writes the same layout that FromJson accepts.
 */
#include "app/play/ReplayFile.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>

#include "engine/core/ContentError.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/Template.h"

namespace lf {

namespace {

using Json = ReplayFile::Json;
constexpr int kMaxScreen = 16384;
constexpr double kMaxFrameSeconds = 1;
constexpr double kMaxPixels = 1e6;

const char* PhaseName(ReplayFile::TypePhase p) {
    switch (p) {
        case ReplayFile::TypePhase::Down: return "down";
        case ReplayFile::TypePhase::Move: return "move";
        case ReplayFile::TypePhase::Up: return "up";
    }
    // Reached only by a value outside the enum, since the switch covers the three phases.
    return "?";
}

// Reads one file's fields, every refusal naming the file and the field.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // Declared noreturn because the callers carry on as if the check had passed, with no return of
    // their own after it.
    [[noreturn]] void Fail(const std::string& at, const std::string& what) const { throw ContentError(file_, at, what); }

    // The result refers into the caller's document and is valid as long as that is. A key holding
    // null counts as present, which is what lets "save" be null.
    const Json& Need(const Json& object, const char* key) const {
        const auto it = object.find(key);
        if (it == object.end()) Fail(std::string("/") + key, "missing");
        return *it;
    }
    const Json& Array(const Json& object, const char* key) const {
        const Json& a = Need(object, key);
        if (!a.is_array()) Fail(std::string("/") + key, "expected an array, got " + JsonFieldReader::KindOf(a));
        return a;
    }
    long long Whole(const Json& v, const std::string& at, long long min, long long max) const {
        // The type is tested before the value is taken, so a string gets this refusal and not the
        // JSON library's own exception. 3.0 is refused too, because it is parsed as a
        // floating-point number.
        if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > max) {
            Fail(at, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        }
        return v.get<long long>();
    }
    double Number(const Json& v, const std::string& at, double min, double max) const {
        // Whole numbers pass here as well. The isfinite test is needed because NaN compares false
        // with both limits and would otherwise slip through.
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < min || v.get<double>() > max) {
            Fail(at, "expected a number from " + std::to_string(min) + " to " + std::to_string(max));
        }
        return v.get<double>();
    }
    const Json& Tuple(const Json& v, const std::string& at, size_t size, const char* shape) const {
        // The size must match exactly, so the callers can index the elements without further
        // checks.
        if (!v.is_array() || v.size() != size) Fail(at, std::string("expected ") + shape);
        return v;
    }

private:
    std::string file_;
};

void ReadFrames(const Reader& r, const Json& root, ReplayFile& out) {
    const Json& frames = r.Array(root, "frames");
    // Checked before reserve, so an oversized list is refused before memory is set aside for it.
    if (frames.size() > ReplayFile::kMaxFrames) r.Fail("/frames", "too many frames");
    out.frames.reserve(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        out.frames.push_back(static_cast<float>(r.Number(frames[i], "/frames/" + std::to_string(i), 0, kMaxFrameSeconds)));
    }
}

// A record's frame: one of the recorded frames, never before the record
// ahead of it, since records are written in the order they happened.
size_t NextFrameIndex(const Reader& r, const Json& value, const std::string& at, const ReplayFile& out, size_t& last) {
    // The size is made signed before 1 is taken off. Three frames allow 0 to 2, and no frames give
    // an upper limit of -1, which refuses any record; an unsigned 0 - 1 would wrap to a huge
    // limit.
    const auto frame = static_cast<size_t>(r.Whole(value, at, 0, static_cast<long long>(out.frames.size()) - 1));
    // Equal frames are fine, since several records can belong to one frame: 0, 4, 4, 7 passes and
    // 4, 3 does not. The caller keeps last between calls.
    if (frame < last) r.Fail(at, "frames must not go back");
    last = frame;
    return frame;
}

// Events come in the order they were queued, so frames never go back.
void ReadPointers(const Reader& r, const Json& root, ReplayFile& out) {
    const Json& pointers = r.Array(root, "pointer");
    size_t last = 0;
    for (size_t i = 0; i < pointers.size(); ++i) {
        const std::string at = "/pointer/" + std::to_string(i);
        const Json& e = r.Tuple(pointers[i], at, 5, "[frame, \"down\"|\"move\"|\"up\", pointer, x, y]");
        ReplayFile::Pointer p;
        p.frame = NextFrameIndex(r, e[0], at + "/0", out, last);
        // Anything but a string is turned into text that matches no phase, so it ends in the
        // refusal below.
        const std::string phase = e[1].is_string() ? e[1].get<std::string>() : "";
        if (phase == "down") {
            p.phase = ReplayFile::TypePhase::Down;
        } else if (phase == "move") {
            p.phase = ReplayFile::TypePhase::Move;
        } else if (phase == "up") {
            p.phase = ReplayFile::TypePhase::Up;
        } else {
            r.Fail(at + "/1", "expected \"down\", \"move\" or \"up\"");
        }
        p.id = static_cast<int>(r.Whole(e[2], at + "/2", 0, 15));
        p.position = Vec2(static_cast<float>(r.Number(e[3], at + "/3", -kMaxPixels, kMaxPixels)),
                          static_cast<float>(r.Number(e[4], at + "/4", -kMaxPixels, kMaxPixels)));
        out.pointers.push_back(p);
    }
}

void ReadScreens(const Reader& r, const Json& root, ReplayFile& out) {
    const Json& screens = r.Array(root, "screens");
    // Screen changes have their own running frame, so their order is checked apart from that of
    // the pointer events.
    size_t last = 0;
    for (size_t i = 0; i < screens.size(); ++i) {
        const std::string at = "/screens/" + std::to_string(i);
        const Json& e = r.Tuple(screens[i], at, 3, "[frame, width, height]");
        ReplayFile::ScreenSize s;
        s.frame = NextFrameIndex(r, e[0], at + "/0", out, last);
        s.width = static_cast<int>(r.Whole(e[1], at + "/1", 1, kMaxScreen));
        s.height = static_cast<int>(r.Whole(e[2], at + "/2", 1, kMaxScreen));
        out.screens.push_back(s);
    }
}

void ReadRestarts(const Reader& r, const Json& root, ReplayFile& out) {
    const Json& restarts = r.Array(root, "restarts");
    for (size_t i = 0; i < restarts.size(); ++i) {
        const std::string at = "/restarts/" + std::to_string(i);
        const auto frame = static_cast<size_t>(r.Whole(restarts[i], at, 0, static_cast<long long>(out.frames.size()) - 1));
        // Stricter than for the other records: the same frame twice is refused as well.
        // ReplayPlayer performs at most one restart before a frame and matches its number exactly,
        // so a second one for the same frame would block those after it.
        if (!out.restarts.empty() && frame <= out.restarts.back()) r.Fail(at, "restarts must come in order");
        out.restarts.push_back(frame);
    }
}

void ReadStart(const Reader& r, const Json& root, ReplayFile& out) {
    // The wide range lets a file of another version, such as 2, reach the message about versions;
    // 0 is refused as out of range.
    if (r.Whole(r.Need(root, "replay"), "/replay", 1, 1000) != ReplayFile::kVersion) {
        r.Fail("/replay", "this build plays replays of version " + std::to_string(ReplayFile::kVersion));
    }
    // The seed can be as high as 4294967295, more than a 32-bit int holds, which is why Whole
    // works in long long.
    out.seed = static_cast<uint32_t>(r.Whole(r.Need(root, "seed"), "/seed", 0, std::numeric_limits<uint32_t>::max()));
    // Optional, as ToJson leaves it out when neither option was given. When it is there it needs
    // both keys, with 0 and -1 standing for the option that was not used.
    if (const auto it = root.find("start"); it != root.end()) {
        if (!it->is_object()) r.Fail("/start", "expected an object");
        out.startLevel = static_cast<int>(r.Whole(r.Need(*it, "level"), "/start/level", 0, 100000));
        out.startBonus = static_cast<int>(r.Whole(r.Need(*it, "bonus"), "/start/bonus", -1, 1000));
    }
    const Json& screen = r.Tuple(r.Need(root, "screen"), "/screen", 2, "[width, height]");
    out.screenWidth = static_cast<int>(r.Whole(screen[0], "/screen/0", 1, kMaxScreen));
    out.screenHeight = static_cast<int>(r.Whole(screen[1], "/screen/1", 1, kMaxScreen));
    const Json& save = r.Need(root, "save");
    if (!save.is_null() && !save.is_string()) r.Fail("/save", "expected the save file's text or null");
    // Null means there was no save file, while a string, even an empty one, means there was.
    // Playback writes a file only in the second case.
    out.hasSave = save.is_string();
    if (out.hasSave) out.save = save.get<std::string>();
    if (out.save.size() > ReplayFile::kMaxSaveBytes) r.Fail("/save", "larger than any save file");
}

void ReadEnd(const Reader& r, const Json& root, ReplayFile& out) {
    const auto it = root.find("end");
    // A replay without an end is accepted; its hash stays empty, and ReplayRunner then has nothing
    // to compare and counts it as a match.
    if (it == root.end()) return;
    if (!it->is_object()) r.Fail("/end", "expected an object");
    if (const auto h = it->find("stateHash"); h != it->end()) {
        if (!h->is_string()) r.Fail("/end/stateHash", "expected a string");
        out.endStateHash = h->get<std::string>();
    }
    // Copies the whole object, stateHash included; ToJson later writes endStateHash over that key.
    out.endSummary = *it;
}

}  // namespace

Json ReplayFile::ToJson() const {
    Json j;
    j["replay"] = kVersion;
    j["seed"] = seed;
    // A start at level 12 without a bonus gives {"level": 12, "bonus": -1}.
    if (startLevel > 0 || startBonus >= 0) j["start"] = {{"level", startLevel}, {"bonus", startBonus}};
    // Numbers in braces become a JSON array. Braces make an object only when each element is a
    // pair that begins with a string, as in the line above.
    j["screen"] = {screenWidth, screenHeight};
    j["save"] = hasSave ? Json(save) : Json(nullptr);
    // A float widens to a double without loss and is printed with enough digits to read back the
    // same, so playback gets the exact frame lengths.
    j["frames"] = frames;
    Json pointer = Json::array();
    for (const Pointer& p : pointers) pointer.push_back({p.frame, PhaseName(p.phase), p.id, p.position.x, p.position.y});
    j["pointer"] = std::move(pointer);
    Json sizes = Json::array();
    for (const ScreenSize& s : screens) sizes.push_back({s.frame, s.width, s.height});
    j["screens"] = std::move(sizes);
    j["restarts"] = restarts;
    // The summary is null until a recorder or a file has filled it, so an empty object takes its
    // place and "end" is written either way.
    Json end = endSummary.is_object() ? endSummary : Json::object();
    end["stateHash"] = endStateHash;
    j["end"] = std::move(end);
    return j;
}

ReplayFile ReplayFile::FromJson(const Json& root, const std::string& file) {
    const Reader r(file);
    if (!root.is_object()) r.Fail("/", "expected an object, got " + JsonFieldReader::KindOf(root));
    // Two of the keys are optional, so a misspelt "strat" would otherwise go unnoticed and the
    // replay would begin at the wrong level.
    for (auto it = root.begin(); it != root.end(); ++it) {
        static const char* kKeys[] = {"replay", "seed", "start", "screen", "save", "frames", "pointer", "screens", "restarts", "end"};
        bool isKnown = false;
        for (const char* k : kKeys) isKnown = isKnown || it.key() == k;
        if (!isKnown) r.Fail("/" + it.key(), "unknown key '" + it.key() + "'");
    }
    ReplayFile out;
    ReadStart(r, root, out);
    ReadFrames(r, root, out);
    ReadPointers(r, root, out);
    ReadScreens(r, root, out);
    ReadRestarts(r, root, out);
    ReadEnd(r, root, out);
    return out;
}

ReplayFile ReplayFile::Load(const std::string& file) { return FromJson(Template::ReadJsonFile(file, file), file); }

bool ReplayFile::Write(const std::string& file) const {
    // Truncation replaces an earlier file of that name. A failed open leaves the stream in a
    // failed state, so the check after the output covers it too.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << ToJson().dump() << "\n";
    if (out.good()) return true;
    std::cerr << "lashfall: cannot write the replay to " << file << "\n";
    return false;
}

}  // namespace lf
