/*
 * Turns the JSON of an ad network's settings into a checked AdNetworkSettings, or throws a
 * ContentError that names the file and the field at fault. Load and Parse differ in where the JSON
 * comes from and both end in FromJson, which wraps the root in a Reader and copies the fields one
 * after another. Nested objects and list entries get Readers of their own, whose path grows with
 * the nesting, as in "networks/0/revenue/banner". The first fault ends the reading, so a caller
 * gets a complete object or an exception.
 */
#include "engine/ads/AdNetworkSettings.h"

#include <cmath>
#include <initializer_list>
#include <limits>

#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "engine/core/JsonInput.h"
#include "engine/ui/Sprite.h"

namespace lf {

namespace {

using Json = nlohmann::ordered_json;

// Reads the fields of one JSON object, naming the file and the field of any fault.
class Reader {
public:
    // Holds the JSON by reference, so the document must outlive the Reader, while the file name
    // and path are copies of its own.
    Reader(const Json& json, std::string file, std::string at) : json_(json), file_(std::move(file)), at_(std::move(at)) {
        if (!json_.is_object()) Fail("", "expected a JSON object");
    }

    // Called ahead of the field reads, so a misspelt key is reported as "no such setting" rather
    // than as the missing field it was meant to be.
    void OnlyKeys(std::initializer_list<std::string_view> keys) const {
        for (const auto& item : json_.items()) {
            bool isKnown = false;
            for (std::string_view k : keys) isKnown = isKnown || item.key() == k;
            if (!isKnown) Fail(item.key(), "no such setting");
        }
    }
    const Json& Field(const std::string& key) const {
        const auto it = json_.find(key);
        if (it == json_.end()) Fail(key, "missing");
        return *it;
    }
    std::string Text(const std::string& key, bool isEmptyAllowed = false) const {
        const Json& v = Field(key);
        if (!v.is_string()) Fail(key, "expected a string");
        std::string s = v.get<std::string>();
        if (s.empty() && !isEmptyAllowed) Fail(key, "must not be empty");
        return s;
    }
    bool Flag(const std::string& key) const {
        const Json& v = Field(key);
        if (!v.is_boolean()) Fail(key, "expected true or false");
        return v.get<bool>();
    }
    // Takes the value itself and uses the key just for the message, so array elements can be
    // checked as well as named fields. Both bounds are allowed values.
    double Number(const Json& v, const std::string& key, double min, double max) const {
        if (!v.is_number()) Fail(key, "expected a number");
        const double d = v.get<double>();
        if (!std::isfinite(d) || d < min || d > max) {
            Fail(key, "expected a number from " + Format(min) + " to " + Format(max) + ", got " + Format(d));
        }
        return d;
    }
    float Seconds(const std::string& key, double min, double max) const {
        return static_cast<float>(Number(Field(key), key, min, max));
    }
    float Chance(const std::string& key) const { return static_cast<float>(Number(Field(key), key, 0, 1)); }
    // Null says that the network reports no revenue, which differs from a reported 0. The key
    // itself must still be there, since Field throws when it is absent.
    std::optional<double> Revenue(const std::string& key) const {
        const Json& v = Field(key);
        if (v.is_null()) return std::nullopt;
        return Number(v, key, 0, 1000);
    }
    Reader Object(const std::string& key) const { return Reader(Field(key), file_, Where(key)); }
    const Json& List(const std::string& key) const {
        const Json& v = Field(key);
        if (!v.is_array() || v.empty()) Fail(key, "expected a list of at least one entry");
        return v;
    }
    // Builds the path shown in errors: "name" inside "networks/0" gives "networks/0/name". An
    // empty key stands for the object itself, and at the root the key stands alone.
    std::string Where(const std::string& key) const { return key.empty() ? at_ : (at_.empty() ? key : at_ + "/" + key); }
    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        throw ContentError(file_, Where(key), what);
    }
    const std::string& file() const { return file_; }

private:
    // Shortens the six decimals of to_string: 0.500000 becomes "0.5". For 60.000000 the zeros go
    // up to the point and then the point goes, so the zero of "60" survives.
    static std::string Format(double d) {
        std::string s = std::to_string(d);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    const Json& json_;
    std::string file_;
    std::string at_;
};

// Gives -1 for a character that is no hex digit, which Colour turns into an error.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Vec4 Colour(const Reader& r, const std::string& key) {
    const std::string text = r.Text(key);
    if (text.size() != 7 || text[0] != '#') r.Fail(key, "expected a colour \"#RRGGBB\", got \"" + text + "\"");
    Vec4 c{1, 1, 1, 1};
    // Each pass reads two digits: "#FF8000" gives 255/255 = 1, then 128/255, about 0.502, then 0.
    // Alpha keeps its 1.
    for (int i = 0; i < 3; ++i) {
        const int hi = HexDigit(text[1 + 2 * i]);
        const int lo = HexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) r.Fail(key, "\"" + text + "\" is not a hexadecimal colour");
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return c;
}

AdNetworkDemand ReadNetwork(const Reader& r) {
    r.OnlyKeys({"name", "instanceName", "revenue"});
    AdNetworkDemand d;
    d.name = r.Text("name");
    d.instanceName = r.Text("instanceName");
    const Reader revenue = r.Object("revenue");
    revenue.OnlyKeys({"interstitial", "rewardedVideo", "banner"});
    d.interstitialRevenue = revenue.Revenue("interstitial");
    d.rewardedVideoRevenue = revenue.Revenue("rewardedVideo");
    d.bannerRevenue = revenue.Revenue("banner");
    return d;
}

AdCreative ReadCreative(const Reader& r) {
    r.OnlyKeys({"title", "tagline", "icon", "color"});
    AdCreative c;
    c.title = r.Text("title");
    c.tagline = r.Text("tagline");
    c.icon = r.Text("icon");
    // The sprite is loaded here just to prove that the path works, so a bad icon is reported
    // against this field when the settings are read and not when the advert is first drawn.
    try {
        (void)Assets::Load<Sprite>(c.icon);
    } catch (const ContentError& e) {
        r.Fail("icon", std::string("not a sprite: ") + e.what());
    }
    c.color = Colour(r, "color");
    return c;
}

void ReadLatency(const Reader& r, AdNetworkSettings& s) {
    const Json& v = r.Field("loadLatency");
    if (!v.is_array() || v.size() != 2) r.Fail("loadLatency", "expected [shortest, longest] seconds");
    s.loadLatencyMin = static_cast<float>(r.Number(v[0], "loadLatency/0", 0, 60));
    s.loadLatencyMax = static_cast<float>(r.Number(v[1], "loadLatency/1", 0, 60));
    // Equal bounds are accepted and make the load time constant.
    if (s.loadLatencyMax < s.loadLatencyMin) r.Fail("loadLatency", "the longest load is shorter than the shortest");
}

void ReadFillRates(const Reader& r, AdNetworkSettings& s) {
    const Reader fill = r.Object("fillRate");
    fill.OnlyKeys({"interstitial", "rewardedVideo", "banner"});
    s.interstitialFillRate = fill.Chance("interstitial");
    s.rewardedVideoFillRate = fill.Chance("rewardedVideo");
    s.bannerFillRate = fill.Chance("banner");
}

// Reads each entry through a Reader whose path ends in its index. List refuses an empty array, so
// the result has at least one entry, which LocalAdNetwork::Fill depends on when it picks one.
template <class T, class F>
std::vector<T> ReadList(const Reader& r, const std::string& key, F read) {
    std::vector<T> out;
    const Json& list = r.List(key);
    for (size_t i = 0; i < list.size(); ++i) out.push_back(read(Reader(list[i], r.file(), r.Where(key) + "/" + std::to_string(i))));
    return out;
}

}  // namespace

std::shared_ptr<AdNetworkSettings> AdNetworkSettings::FromJson(const Json& json, const std::string& path) {
    const Reader r(json, path, "");
    r.OnlyKeys({"appKey", "seed", "isOffline", "loadLatency", "fillRate", "showFailRate", "rewardDelay",
                "rewardedVideoRetry", "interstitialCloseDelay", "rewardedVideoLength", "rewardedVideoSkipDelay",
                "bannerRefresh", "networks", "creatives"});
    auto s = std::make_shared<AdNetworkSettings>();
    s->appKey = r.Text("appKey");
    // The seed passes through a double, which holds each 32-bit value exactly; a fraction is cut
    // off, so 7.9 becomes 7.
    s->seed = static_cast<uint32_t>(r.Number(r.Field("seed"), "seed", 0, std::numeric_limits<uint32_t>::max()));
    s->isOffline = r.Flag("isOffline");
    ReadLatency(r, *s);
    ReadFillRates(r, *s);
    s->showFailRate = r.Chance("showFailRate");
    s->rewardDelay = r.Seconds("rewardDelay", 0, 5);
    s->rewardedVideoRetry = r.Seconds("rewardedVideoRetry", 1, 600);
    s->interstitialCloseDelay = r.Seconds("interstitialCloseDelay", 0, 30);
    // The lower bound of one second also keeps the division in LocalAdNetwork::videoProgress away
    // from zero.
    s->rewardedVideoLength = r.Seconds("rewardedVideoLength", 1, 120);
    // The upper bound is the video length read just above, so the two lines must keep their order.
    // With a length of 15, a skip delay of 20 is refused.
    s->rewardedVideoSkipDelay = r.Seconds("rewardedVideoSkipDelay", 0, s->rewardedVideoLength);
    s->bannerRefresh = r.Seconds("bannerRefresh", 10, 600);
    s->networks = ReadList<AdNetworkDemand>(r, "networks", ReadNetwork);
    s->creatives = ReadList<AdCreative>(r, "creatives", ReadCreative);
    return s;
}

std::shared_ptr<AdNetworkSettings> AdNetworkSettings::Parse(std::string_view text, const std::string& path) {
    return FromJson(JsonInput::ParseContent(text, path), path);
}

std::shared_ptr<AdNetworkSettings> AdNetworkSettings::Load(const std::filesystem::path& file, const std::string& path) {
    return FromJson(JsonInput::ReadContent(file, path), path);
}

}  // namespace lf
