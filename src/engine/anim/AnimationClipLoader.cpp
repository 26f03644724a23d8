/*
 * Builds an AnimationClip from JSON and refuses malformed content with an error that names the
 * place in the file. Load reads the file and FromJson hands the parsed root to a ClipReader, which
 * goes through model, loop flag, tracks, events and length in that order. Each track's property is
 * resolved first, because the width it gives decides how many numbers a key holds or how many
 * curves are expected. Both forms of motion, compact keys and full curves, end as one
 * AnimationCurve per channel.
 */
#include "engine/anim/AnimationClipLoader.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/anim/AnimatedField.h"
#include "engine/anim/JsonChecks.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"

namespace lf {

namespace {

using Json = nlohmann::ordered_json;

enum class TypeInterpolation { Linear, Smooth, Step };

// The colour names share the indices of the vector ones through the remainder: "b" is entry 6, and
// 6 % 4 gives 2, the same as "z". Anything else, an empty suffix included, gives -1.
int ChannelIndex(std::string_view c) {
    static constexpr std::string_view kNames[] = {"x", "y", "z", "w", "r", "g", "b", "a"};
    for (int i = 0; i < 8; ++i) {
        if (c == kNames[i]) return i % 4;
    }
    return -1;
}

// Reads one clip. Code after a `checks_.Fail` counts on it not returning: pointers are used and
// values are taken as valid straight after the check.
class ClipReader {
public:
    explicit ClipReader(const std::string& file) : checks_(file) {}

    std::shared_ptr<AnimationClip> Read(const Json& root) {
        checks_.RequireObject(root, "");
        checks_.OnlyKeys(root, "", {"name", "length", "loop", "model", "tracks", "events"});
        auto clip = std::make_shared<AnimationClip>();
        clip->name = checks_.String(root, "", "name", checks_.file());
        // Comes before the loop flag and the tracks: it assigns both, so run later it would
        // overwrite what this file says. The model's loop flag then serves as the default for
        // "loop".
        ReadModelTracks(root, *clip);
        clip->isLooping = checks_.Bool(root, "", "loop", clip->isLooping);
        ReadTracks(root, *clip);
        ReadEvents(root, *clip);
        // Comes last because the default length is measured from the finished tracks and events.
        ReadLength(root, *clip);
        return clip;
    }

private:
    // Without a "length" the clip ends with its last key or event: tracks ending at 1.5 and an
    // event at 2 give 2. A stated length may cut the tracks short, but no event may lie beyond it.
    void ReadLength(const Json& root, AnimationClip& clip) {
        float end = 0;
        for (const ClipTrack& t : clip.tracks) end = std::max(end, t.endTime());
        for (const ClipEvent& e : clip.events) end = std::max(end, e.time);
        clip.length = checks_.Number(root, "", "length", end);
        if (clip.length < 0) checks_.Fail("/length", "a clip's length cannot be negative");
        for (size_t i = 0; i < clip.events.size(); ++i) {
            if (clip.events[i].time > clip.length) {
                checks_.Fail("/events/" + std::to_string(i) + "/time", "the event lies after the clip's end");
            }
        }
    }

    // The motion of a model file's animation ("models/enemy.gltf#kick"),
    // under this file's own loop flag and events: an artist replaces the
    // motion, the game keeps its timing.
    void ReadModelTracks(const Json& root, AnimationClip& clip) {
        const std::string model = checks_.String(root, "", "model", "");
        if (model.empty()) return;
        if (model.find('#') == std::string::npos) checks_.Fail("/model", "name the animation after a '#'");
        try {
            const Asset<AnimationClip> source = Assets::Load<AnimationClip>(model);
            // Only the tracks and the loop flag are taken. The source's events and length stay
            // behind, so the length is worked out again from the copied tracks unless this file
            // states one. The tracks are copied, so those added later don't reach the shared
            // source clip.
            clip.tracks = source->tracks;
            clip.isLooping = source->isLooping;
        } catch (const ContentError& e) {
            // Raises the failure again under this file's "/model", so the message points to the
            // clip that asked for the model.
            checks_.Fail("/model", e.what());
        }
    }

    void ReadTracks(const Json& root, AnimationClip& clip) {
        const Json* tracks = checks_.Find(root, "tracks");
        if (!tracks) return;
        checks_.RequireArray(*tracks, "/tracks");
        for (size_t i = 0; i < tracks->size(); ++i) {
            // Appends, so tracks listed here follow those taken from a model and don't replace
            // them.
            clip.tracks.push_back(ReadTrack((*tracks)[i], JsonChecks::Child("/tracks", i)));
        }
    }

    ClipTrack ReadTrack(const Json& j, const std::string& p) {
        checks_.RequireObject(j, p);
        checks_.OnlyKeys(j, p, {"path", "property", "keys", "curves", "interpolation"});
        ClipTrack track;
        track.path = checks_.String(j, p, "path", "");
        if (!track.path.empty() && (track.path.front() == '/' || track.path.back() == '/')) {
            checks_.Fail(p + "/path", "a track path is relative to the animated object: \"Child/Grandchild\"");
        }
        track.property = checks_.String(j, p, "property");
        // Must run before the keys or curves are read, since both check their counts against
        // `track.width`.
        ReadProperty(track, p + "/property");
        const bool hasKeys = checks_.Find(j, "keys") != nullptr;
        const bool hasCurves = checks_.Find(j, "curves") != nullptr;
        // Equal flags mean both forms are present or neither is; one test refuses both cases.
        if (hasKeys == hasCurves) checks_.Fail(p, "a track has either \"keys\" or \"curves\"");
        if (hasKeys) ReadKeys(j, p, track);
        if (hasCurves) ReadCurves(j, p, track);
        return track;
    }

    // The fixed names are tried first and have known widths. Any other text must name a
    // component's field, whose width is looked up from the component itself.
    void ReadProperty(ClipTrack& track, const std::string& p) {
        const std::string& s = track.property;
        if (s == "localPosition") return SetTransform(track, TypeTrackTarget::LocalPosition);
        if (s == "localEulerAngles") return SetTransform(track, TypeTrackTarget::LocalEulerAngles);
        if (s == "localScale") return SetTransform(track, TypeTrackTarget::LocalScale);
        if (s == "localRotation") {
            track.target = TypeTrackTarget::LocalRotation;
            track.width = 4;
            return;
        }
        if (s == "active") {
            track.target = TypeTrackTarget::Active;
            track.width = 1;
            return;
        }
        ReadFieldProperty(track, p);
    }

    static void SetTransform(ClipTrack& track, TypeTrackTarget target) {
        track.target = target;
        track.width = 3;
    }

    // Splits at the first dot, then at a second one inside the field part: "Component.field.g"
    // gives the type "Component", the field "field" and channel 1. With no second dot the channel
    // keeps the track's default.
    void ReadFieldProperty(ClipTrack& track, const std::string& p) {
        const std::string& s = track.property;
        const size_t dot = s.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) {
            checks_.Fail(p, "expected localPosition, localEulerAngles, localRotation, localScale, active or "
                            "\"Component.field\" (optionally \".x\"..\".w\" or \".r\"..\".a\")");
        }
        track.target = TypeTrackTarget::Field;
        track.componentType = s.substr(0, dot);
        track.field = s.substr(dot + 1);
        if (const size_t second = track.field.find('.'); second != std::string::npos) {
            track.channel = ChannelIndex(std::string_view(track.field).substr(second + 1));
            if (track.channel < 0) checks_.Fail(p, "unknown channel in '" + s + "'; expected x, y, z, w or r, g, b, a");
            // Cuts the channel suffix off, leaving the bare name that CheckField looks up.
            track.field.resize(second);
        }
        CheckField(track, p);
    }

    // Builds a throwaway component, because fields can be listed only by visiting an instance. The
    // component type must therefore be registered before a clip that uses it is loaded.
    void CheckField(ClipTrack& track, const std::string& p) {
        const TypeRegistry::Entry* entry = TypeRegistry::Find(track.componentType);
        if (!entry) checks_.Fail(p, "unknown component type '" + track.componentType + "'");
        std::unique_ptr<Component> sample = entry->create();
        auto kind = AnimatedField::KindOf(*sample, track.field);
        if (!kind) {
            checks_.Fail(p, track.componentType + " declares no float, int, bool or vector field '" + track.field + "'");
        }
        const int fieldWidth = AnimatedField::Width(*kind);
        if (track.channel >= fieldWidth) checks_.Fail(p, "the field '" + track.field + "' has no such channel");
        // A picked channel is driven by one curve, the whole field by one per component: a Vec3
        // field has width 3, but its ".y" alone has width 1. A plain number also has width 1, so
        // it accepts ".x" and refuses ".y".
        track.width = track.channel >= 0 ? 1 : fieldWidth;
    }

    TypeInterpolation ReadInterpolation(const Json& j, const std::string& p) {
        const std::string s = checks_.String(j, p, "interpolation", "linear");
        if (s == "linear") return TypeInterpolation::Linear;
        if (s == "smooth") return TypeInterpolation::Smooth;
        if (s == "step") return TypeInterpolation::Step;
        checks_.Fail(p + "/interpolation", "expected \"linear\", \"smooth\" or \"step\"");
    }

    // Turns rows into columns: each key is a row of a time and its values, while each curve needs
    // the values of one channel. All channels share the same list of times and the same
    // interpolation.
    void ReadKeys(const Json& j, const std::string& p, ClipTrack& track) {
        const Json& keys = j["keys"];
        const std::string kp = p + "/keys";
        checks_.RequireArray(keys, kp);
        if (keys.empty()) checks_.Fail(kp, "a track needs at least one key");
        const TypeInterpolation mode = ReadInterpolation(j, p);
        std::vector<float> times;
        std::vector<std::vector<float>> values(static_cast<size_t>(track.width));
        for (size_t i = 0; i < keys.size(); ++i) {
            ReadKey(keys[i], JsonChecks::Child(kp, i), track.width, times, values);
        }
        for (auto& channel : values) track.curves.push_back(MakeCurve(times, channel, mode));
    }

    void ReadKey(const Json& key, const std::string& p, int width, std::vector<float>& times,
                 std::vector<std::vector<float>>& values) {
        // One number more than the width, for the time: a track of width 3 takes keys such as
        // [0.5, 1, 2, 3].
        const size_t expected = static_cast<size_t>(width) + 1;
        if (!key.is_array() || key.size() != expected) {
            checks_.Fail(p, "expected [time, " + std::to_string(width) + " value(s)]");
        }
        for (size_t c = 0; c < expected; ++c) {
            if (!key[c].is_number()) checks_.Fail(JsonChecks::Child(p, c), "expected a number");
        }
        const float time = key[0].get<float>();
        // Times must strictly increase, as Slope divides by the gap between two keys and equal
        // times would make it zero.
        if (!times.empty() && time <= times.back()) checks_.Fail(p + "/0", "key times must increase");
        if (time < 0) checks_.Fail(p + "/0", "key times start at 0");
        times.push_back(time);
        for (size_t c = 0; c < values.size(); ++c) values[c].push_back(key[c + 1].get<float>());
    }

    // Change in value per second between keys `a` and `b`: from 0 at 0 s to 2 at 0.5 s is 4.
    static float Slope(const std::vector<float>& t, const std::vector<float>& v, size_t a, size_t b) {
        return (v[b] - v[a]) / (t[b] - t[a]);
    }

    // Tangents for the compact key form: segment slopes, Catmull-Rom slopes
    // that ease out of the first key and into the last, or held values.
    static AnimationCurve MakeCurve(const std::vector<float>& t, const std::vector<float>& v, TypeInterpolation mode) {
        const size_t n = t.size();
        std::vector<Keyframe> keys(n);
        for (size_t i = 0; i < n; ++i) {
            Keyframe& k = keys[i];
            k.time = t[i];
            k.value = v[i];
            if (mode == TypeInterpolation::Step) {
                // An infinite tangent marks the stretch after this key as held, so the value jumps
                // at the next key.
                k.outTangent = std::numeric_limits<float>::infinity();
                continue;
            }
            if (mode == TypeInterpolation::Linear) {
                // Each side takes the slope of its own segment, so the motion may turn sharply at
                // a key. With times 0, 1, 3 and values 0, 2, 3 the middle key gets 2 coming in and
                // 0.5 going out. The outer sides of the end keys have no segment and get 0.
                k.inTangent = i > 0 ? Slope(t, v, i - 1, i) : 0;
                k.outTangent = i + 1 < n ? Slope(t, v, i, i + 1) : 0;
                continue;
            }
            // Takes the slope between the two neighbours and uses it on both sides, so the speed
            // doesn't jump at the key: times 0, 1, 3 and values 0, 2, 3 give the middle key (3 -
            // 0) / 3 = 1. End keys, and a lone key, get 0.
            const float s = (i > 0 && i + 1 < n) ? Slope(t, v, i - 1, i + 1) : 0;
            k.inTangent = s;
            k.outTangent = s;
        }
        return AnimationCurve(std::move(keys));
    }

    // Reads full curves, whose keys and tangents are filled in by the general field reader. The
    // channels needn't share key times here, unlike in the compact form.
    void ReadCurves(const Json& j, const std::string& p, ClipTrack& track) {
        const Json& curves = j["curves"];
        const std::string cp = p + "/curves";
        checks_.RequireArray(curves, cp);
        if (curves.size() != static_cast<size_t>(track.width)) {
            checks_.Fail(cp, "expected " + std::to_string(track.width) + " curve(s), one per channel");
        }
        // Refused rather than ignored, so that an author doesn't expect it to change the curves.
        if (checks_.Find(j, "interpolation")) checks_.Fail(p + "/interpolation", "curves carry their own tangents");
        JsonFieldReader reader(checks_.file(), {});
        for (size_t i = 0; i < curves.size(); ++i) {
            AnimationCurve curve;
            RecordAccessOf<AnimationCurve> access(curve);
            reader.ReadRecord(curves[i], JsonChecks::Child(cp, i), access);
            // Tested before the start time, which has a meaning only once there is a key.
            if (curve.length() == 0) checks_.Fail(JsonChecks::Child(cp, i), "a curve needs at least one key");
            if (curve.startTime() < 0) checks_.Fail(JsonChecks::Child(cp, i), "key times start at 0");
            track.curves.push_back(std::move(curve));
        }
    }

    void ReadEvents(const Json& root, AnimationClip& clip) {
        const Json* events = checks_.Find(root, "events");
        if (!events) return;
        checks_.RequireArray(*events, "/events");
        for (size_t i = 0; i < events->size(); ++i) {
            clip.events.push_back(ReadEvent((*events)[i], JsonChecks::Child("/events", i)));
        }
        // The order is checked, not repaired by sorting. Events with equal times are accepted and
        // keep the order of the file.
        for (size_t i = 1; i < clip.events.size(); ++i) {
            if (clip.events[i].time < clip.events[i - 1].time) {
                checks_.Fail(JsonChecks::Child("/events", i) + "/time", "events are listed in time order");
            }
        }
    }

    ClipEvent ReadEvent(const Json& j, const std::string& p) {
        checks_.RequireObject(j, p);
        checks_.OnlyKeys(j, p, {"time", "function", "arg"});
        ClipEvent e;
        e.time = checks_.Number(j, p, "time");
        if (e.time < 0) checks_.Fail(p + "/time", "event times start at 0");
        e.function = checks_.String(j, p, "function");
        if (e.function.empty()) checks_.Fail(p + "/function", "expected an operation name");
        // The argument is optional. If one is given but converts to the empty alternative, its
        // JSON type can't be passed to an operation, and the clip is refused.
        if (const Json* arg = checks_.Find(j, "arg")) {
            e.arg = JsonFieldReader::ToStaticArg(*arg);
            if (std::holds_alternative<std::monostate>(e.arg)) checks_.Fail(p + "/arg", "expected a bool, number or string");
        }
        return e;
    }

    JsonChecks checks_;
};

}  // namespace

// `file` isn't opened here: it names the source in error messages and is the clip's name when the
// JSON gives none.
std::shared_ptr<AnimationClip> AnimationClipLoader::FromJson(const Json& root, const std::string& file) {
    return ClipReader(file).Read(root);
}

// `file` is the place on disk to read from, while `path` is the name the clip and its errors
// carry.
std::shared_ptr<AnimationClip> AnimationClipLoader::Load(const std::filesystem::path& file, const std::string& path) {
    return FromJson(Template::ReadJsonFile(file.string(), path), path);
}

}  // namespace lf
