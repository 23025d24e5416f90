/*
 * Reads a YAML settings file into one shared Values record and answers lookups from it. Parse
 * builds a fresh record from the node tree and throws a Problem at the first fault; LoadUnlocked
 * catches it, logs it and leaves the record in force untouched, so a bad file is not half applied.
 * One mutex guards the record and the flag that says a file was tried. Getters go through Access,
 * which takes the mutex and loads the default file on first use, while Load and Reset take the
 * mutex themselves.
 */
#include "engine/system/Settings.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <locale>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Node.h"
#include "engine/core/Yaml.h"
#include "engine/system/Paths.h"

namespace engine {
namespace {

struct Values {
    std::string cipherKey, decoIconPath, adUnitId, testDeviceId, privacyPolicyUrl;
    int windowWidth = 1280, windowHeight = 720, targetFrameRate = 60;
    bool analyticsLog = false, parentalGate = true;
    float rewardVideoLoadSeconds = 0.5f;
    int rewardVideoFailLoads = 0;
    bool rewardVideosEnabled = true;
    std::vector<std::string> layers{"Default"};
    bool layersGiven = false;  // the file named its layers
    // Bit b of masks[a] is set when layers a and b touch. The constructor sets every bit, so
    // without a layerCollisions key all layers collide.
    std::array<std::uint32_t, Settings::kMaxLayers> masks;
    std::map<std::string, std::string> scalars;
    Values() { masks.fill(~std::uint32_t{0}); }
};

// Guards current and chosen. It is not recursive, so code that runs under it must not call a
// Settings getter.
std::mutex mutex;
Values current;
bool chosen = false;  // a file was loaded (or tried): no lazy load after that

// A fault in the file: where, under which key, what.
struct Problem {
    int line;
    std::string key;
    std::string message;
};

// Faults are named at the value's line; the parser gives an empty value the line of its key.
[[noreturn]] void Fail(const Node& node, const std::string& key, const std::string& message) {
    throw Problem{node.line, key, message};
}

// Whole numbers as settings files have always written them: quoted or not, an optional sign, decimal,
// 0x hex or 0-led octal, and nothing after the number but spaces.
bool ParseWhole(const std::string& text, int& out) {
    std::istringstream in(text);
    // Clearing the base flags lets the stream pick the base from the prefix: 0x10 reads as 16 and
    // 010 as 8. With noskipws a leading space fails, and so does a number too big for an int. The
    // final eof test refuses leftovers such as 12px.
    in.unsetf(std::ios::basefield);
    return (in >> std::noskipws >> out) && (in >> std::ws).eof();
}

// Past this a frame loop cannot keep up: a frame that short.
constexpr int kMaxFrameRate = 1000;

int ReadInt(const Node& node, const std::string& key, int minimum, int maximum) {
    int v = 0;
    if (!node.IsScalar() || !ParseWhole(node.scalar, v)) Fail(node, key, "expected a whole number");
    if (v < minimum) Fail(node, key, "must be at least " + std::to_string(minimum));
    if (v > maximum) Fail(node, key, "must be at most " + std::to_string(maximum));
    return v;
}

bool ReadBool(const Node& node, const std::string& key) {
    // Exact lower-case words are required; True, yes and 1 are errors.
    if (node.IsScalar() && (node.scalar == "true" || node.scalar == "false")) return node.scalar == "true";
    Fail(node, key, "expected true or false");
}

std::string ReadString(const Node& node, const std::string& key) {
    if (!node.IsScalar()) Fail(node, key, "expected a text value");
    return node.scalar;
}

void ReadWindow(const Node& node, Values& out) {
    if (!node.IsMap()) Fail(node, "window", "expected a map like {width: 1280, height: 720}");
    // A side left out keeps its default: {width: 800} gives 800 by 720.
    for (const auto& [sub, value] : node.members) {
        if (value.IsNull()) Fail(value, "window." + sub, "has no value");
        if (sub == "width") {
            out.windowWidth = ReadInt(value, "window.width", 1, Settings::kMaxWindowSide);
        } else if (sub == "height") {
            out.windowHeight = ReadInt(value, "window.height", 1, Settings::kMaxWindowSide);
        } else {
            Fail(value, "window." + sub, "unknown key (width and height are known)");
        }
    }
}

// Past this a load would never seem to finish.
constexpr float kMaxLoadSeconds = 600;

float ReadSeconds(const Node& node, const std::string& key) {
    std::istringstream in(node.IsScalar() ? node.scalar : std::string());
    // The classic locale fixes the decimal point as a dot, whatever global locale the program runs
    // under.
    in.imbue(std::locale::classic());
    float v = 0;
    if (!node.IsScalar() || !(in >> v) || !(in >> std::ws).eof())
        Fail(node, key, "expected a number of seconds");
    if (!(v >= 0)) Fail(node, key, "must be at least 0");
    if (v > kMaxLoadSeconds) Fail(node, key, "must be at most 600");
    return v;
}

void ReadRewardVideos(const Node& node, Values& out) {
    if (!node.IsMap())
        Fail(node, "rewardVideos", "expected a map like {loadSeconds: 0.5, failLoads: 0, enabled: true}");
    for (const auto& [sub, value] : node.members) {
        const std::string key = "rewardVideos." + sub;
        if (value.IsNull()) Fail(value, key, "has no value");
        if (sub == "loadSeconds") {
            out.rewardVideoLoadSeconds = ReadSeconds(value, key);
        } else if (sub == "failLoads") {
            out.rewardVideoFailLoads = ReadInt(value, key, 0, 1000000);
        } else if (sub == "enabled") {
            out.rewardVideosEnabled = ReadBool(value, key);
        } else {
            Fail(value, key, "unknown key (loadSeconds, failLoads and enabled are known)");
        }
    }
}

void ReadLayers(const Node& node, Values& out) {
    if (!node.IsSequence()) Fail(node, "layers", "expected a list of layer names");
    if (node.items.empty() || node.items.size() > Settings::kMaxLayers)
        Fail(node, "layers", "must name 1 to 32 layers");
    // The file's list replaces the built-in one, and a name's position becomes its layer number.
    out.layers.clear();
    out.layersGiven = true;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < node.items.size(); ++i) {
        const Node& item = node.items[i];
        std::string key = "layers[" + std::to_string(i) + "]";
        std::string name = ReadString(item, key);
        if (i == 0 && name != "Default") Fail(item, key, "layer 0 must be Default");
        // An empty name reserves a number without naming it, so it may repeat: Default, empty,
        // Ball gives Ball number 2.
        if (!name.empty() && !seen.insert(name).second)
            Fail(item, key, "layer '" + name + "' is named twice");
        out.layers.push_back(name);
    }
}

int FindLayer(const Values& v, const std::string& name) {
    for (std::size_t i = 0; i < v.layers.size(); ++i) {
        // The empty name matches nothing; otherwise a lookup for it would return the first unnamed
        // slot.
        if (!name.empty() && v.layers[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// `at` is where the name is reported: the name's own node, or the value of a map member named by it.
int ReadLayerName(const std::string& name, const Node& at, const std::string& key, const Values& v) {
    int index = FindLayer(v, name);
    if (index < 0) Fail(at, key, "unknown layer '" + name + "' (not in layers)");
    return index;
}

void ReadCollisions(const Node& node, Values& out) {
    if (!node.IsMap())
        Fail(node, "layerCollisions", "expected a map of layer: [layers it touches] ({} for none)");
    // Once the key is present the default of all touching is dropped: just the listed pairs
    // collide.
    out.masks.fill(0);
    for (const auto& [name, value] : node.members) {
        std::string key = "layerCollisions." + name;
        int a = ReadLayerName(name, value, key, out);
        if (value.IsNull()) Fail(value, key, "has no value (write [] for no layers)");
        if (!value.IsSequence()) Fail(value, key, "expected a list of layer names");
        for (const Node& other : value.items) {
            int b = ReadLayerName(ReadString(other, key), other, key, out);
            // Both directions are set, so listing a pair under one of its layers is enough and the
            // matrix stays symmetric. With Ball as 1 and Wall as 2, Ball: [Wall] sets masks[1] to
            // 4 and masks[2] to 2. The unsigned 1 keeps the shift valid for layer 31.
            out.masks[a] |= std::uint32_t{1} << b;
            out.masks[b] |= std::uint32_t{1} << a;
        }
    }
}

Values Parse(const Node& root) {
    Values out;
    if (root.IsNull()) return out;
    if (!root.IsMap()) Fail(root, "(top level)", "expected a map of settings");
    static const std::set<std::string> known{
        "window",           "targetFrameRate", "cipherKey",    "decoIconPath", "adUnitId", "testDeviceId",
        "privacyPolicyUrl", "analyticsLog",    "parentalGate", "rewardVideos", "layers",   "layerCollisions"};
    // A key written twice is already a parse error, so each key is seen once here.
    const Node* layers = nullptr;
    const Node* collisions = nullptr;
    for (const auto& [key, value] : root.members) {
        // Stored before the key is checked, so a key this function does not know is kept for
        // GetString instead of being refused.
        if (value.IsScalar()) out.scalars[key] = value.scalar;
        if (value.IsNull() && known.count(key)) {
            Fail(value, key,
                 key == "layerCollisions"
                     ? "has no value (write {} for no collisions, or leave it out for all)"
                     : "has no value");
        }
        if (key == "window") {
            ReadWindow(value, out);
        } else if (key == "targetFrameRate") {
            out.targetFrameRate = ReadInt(value, key, 1, kMaxFrameRate);
        } else if (key == "cipherKey") {
            out.cipherKey = ReadString(value, key);
            // The size is in bytes, so a non-ASCII character in UTF-8 counts more than once.
            // Leaving the key out is accepted and keeps the string empty; giving it with another
            // length fails the whole load.
            if (out.cipherKey.size() != 32) {
                Fail(value, key, "must be exactly 32 bytes, not " + std::to_string(out.cipherKey.size()));
            }
        } else if (key == "decoIconPath") {
            out.decoIconPath = ReadString(value, key);
        } else if (key == "adUnitId") {
            out.adUnitId = ReadString(value, key);
        } else if (key == "testDeviceId") {
            out.testDeviceId = ReadString(value, key);
        } else if (key == "privacyPolicyUrl") {
            out.privacyPolicyUrl = ReadString(value, key);
        } else if (key == "analyticsLog") {
            out.analyticsLog = ReadBool(value, key);
        } else if (key == "parentalGate") {
            out.parentalGate = ReadBool(value, key);
        } else if (key == "rewardVideos") {
            ReadRewardVideos(value, out);
        } else if (key == "layers") {
            layers = &value;
        } else if (key == "layerCollisions") {
            collisions = &value;
        }
    }
    // The matrix names layers, so read the list first wherever it stands in the file.
    if (layers) ReadLayers(*layers, out);
    if (collisions) ReadCollisions(*collisions, out);
    return out;
}

// The top-level key whose block holds `line` (1-based), to name it in a syntax error.
std::string KeyAround(const std::string& text, int line) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    for (int i = std::min<int>(line, static_cast<int>(lines.size())) - 1; i >= 0; --i) {
        const std::string& l = lines[i];
        if (l.empty() || l[0] == ' ' || l[0] == '\t' || l[0] == '#' || l[0] == '-') continue;
        auto colon = l.find(':');
        if (colon != std::string::npos) return l.substr(0, colon);
    }
    return "(top level)";
}

// The caller must hold the mutex.
bool LoadUnlocked(const std::filesystem::path& path) {
    // Set before anything can fail, so a missing or broken file is tried and logged once, not
    // again at the next getter.
    chosen = true;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // The input stream is tested, not text: copying an empty file sets the fail bit on text, yet
    // that file was readable and goes on to the parser.
    if (!in) {
        Debug::LogError("Settings: cannot read " + path.string());
        return false;
    }
    const std::string source = text.str();
    Node root;
    std::string error;
    int errorLine = 0;
    if (!ParseYamlText(source, root, error, &errorLine)) {
        int line = std::max(errorLine, 1);
        Debug::LogError("Settings: " + path.string() + ":" + std::to_string(line) + ": " +
                        KeyAround(source, line) + ": bad YAML: " + error);
        return false;
    }
    try {
        // Parse returns or throws before the assignment starts, so on a Problem the old values
        // stay whole.
        current = Parse(root);
        return true;
    } catch (const Problem& p) {
        Debug::LogError("Settings: " + path.string() + ":" + std::to_string(p.line) + ": " + p.key + ": " +
                        p.message);
    }
    return false;
}

// Holds the lock and makes sure some file was read.
struct Access {
    std::lock_guard<std::mutex> lock{mutex};
    Access() {
        if (!chosen) LoadUnlocked(Paths::Content() / "settings.yaml");
    }
    const Values& operator*() const { return current; }
    const Values* operator->() const { return &current; }
};

bool InRange(int layer) { return layer >= 0 && layer < Settings::kMaxLayers; }

}  // namespace

bool Settings::Load(const std::filesystem::path& path) {
    std::lock_guard lock(mutex);
    return LoadUnlocked(path);
}

void Settings::Reset() {
    std::lock_guard lock(mutex);
    current = Values();
    // Clearing this makes the next getter read the default file; after a Load it stays set and
    // that lazy read is skipped.
    chosen = false;
}

// In these getters the temporary Access lives to the end of the return statement, so the value is
// copied out while the lock is held. Two of them in one expression would lock the mutex twice on
// one thread.
std::string Settings::CipherKey() { return Access()->cipherKey; }
std::string Settings::DecoIconPath() { return Access()->decoIconPath; }
std::string Settings::AdUnitId() { return Access()->adUnitId; }
std::string Settings::TestDeviceId() { return Access()->testDeviceId; }
std::string Settings::PrivacyPolicyUrl() { return Access()->privacyPolicyUrl; }
bool Settings::AnalyticsLog() { return Access()->analyticsLog; }
bool Settings::ParentalGate() { return Access()->parentalGate; }
float Settings::RewardVideoLoadSeconds() { return Access()->rewardVideoLoadSeconds; }
int Settings::RewardVideoFailLoads() { return Access()->rewardVideoFailLoads; }
bool Settings::RewardVideosEnabled() { return Access()->rewardVideosEnabled; }
int Settings::WindowWidth() { return Access()->windowWidth; }
int Settings::WindowHeight() { return Access()->windowHeight; }
int Settings::TargetFrameRate() { return Access()->targetFrameRate; }

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
    Access v;
    // Finds what the file wrote, not the built-in defaults: if targetFrameRate is absent this
    // returns defaultValue, not 60.
    auto it = v->scalars.find(key);
    return it == v->scalars.end() ? defaultValue : it->second;
}

int Settings::LayerCount() { return static_cast<int>(Access()->layers.size()); }

bool Settings::NamesLayers() { return Access()->layersGiven; }

int Settings::LayerIndex(std::string_view name) { return FindLayer(*Access(), std::string(name)); }

std::string Settings::LayerName(int index) {
    Access v;
    return index >= 0 && index < static_cast<int>(v->layers.size()) ? v->layers[index] : std::string();
}

bool Settings::LayersCollide(int a, int b) {
    // The range checks come first, as a bad number would index past the array or shift too far.
    // The shift binds tighter than &: with masks[1] equal to 4, b = 2 gives 4 >> 2 = 1, so layers
    // 1 and 2 touch.
    return InRange(a) && InRange(b) && (Access()->masks[a] >> b & 1u) != 0;
}

std::uint32_t Settings::CollisionMask(int layer) { return InRange(layer) ? Access()->masks[layer] : 0; }

}  // namespace engine
