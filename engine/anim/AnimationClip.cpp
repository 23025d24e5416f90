/*
 * Turns a YAML clip file into an AnimationClip. Load gives AssetCache a function that parses the
 * file, and ReadClip then walks the root and passes every list entry to ReadTrack. Most problems
 * are collected in the shared ReadContext instead of ending the read, so one load can report
 * several, and any error at all discards the clip. The context's field is set ahead of each step,
 * because it names the place the next error belongs to.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "engine/anim/AnimationBindings.h"
#include "engine/core/Debug.h"
#include "engine/core/Yaml.h"
#include "engine/data/AssetCache.h"
#include "engine/data/Codec.h"
#include "engine/system/Paths.h"

namespace engine {
namespace {

// Reads `key` of a map with its codec, naming the field in errors.
template <class V>
void ReadMember(const Node& map, const char* key, V& out, ReadContext& ctx, const std::string& field) {
    // An absent key leaves `out` as it was, which is how defaults set beforehand survive.
    if (const Node* n = map.Get(key)) {
        ctx.field = field;
        Codec<V>::Read(*n, out, ctx);
    }
}

// Adds one error per stray key and carries on, so a misspelt optional key is reported instead of
// silently leaving its default.
void RejectUnknownKeys(const Node& map, std::initializer_list<const char*> known, ReadContext& ctx) {
    for (auto& member : map.members)
        if (std::none_of(known.begin(), known.end(), [&](const char* k) { return member.first == k; }))
            ctx.Fail(member, "unknown key '" + member.first + "'");
}

void ReadTrack(const Node& n, AnimationTrack& track, ReadContext& ctx, const std::string& field) {
    ctx.field = field;
    if (!n.IsMap()) return ctx.Fail(n, "expected a track (path, property, curve), got " + n.Describe());
    RejectUnknownKeys(n, {"path", "property", "curve"}, ctx);
    ReadMember(n, "path", track.path, ctx, field + ".path");
    const Node* property = n.Get("property");
    // ReadMember may have left the field at ".path"; a missing property belongs to the track as a
    // whole.
    ctx.field = field;
    if (!property) {
        ctx.Fail(n, "a track needs a property");
    } else {
        ReadMember(n, "property", track.property, ctx, field + ".property");
        if (!track.property.empty() && !AnimationBindings::Find(track.property))
            ctx.Fail(*property, "unknown property '" + track.property + "'");
    }
    const Node* curve = n.Get("curve");
    ctx.field = field;
    if (!curve || curve->IsNull()) return ctx.Fail(n, "a track needs a curve");
    ctx.field = field + ".curve";
    // A curve that failed to read is usually also empty; comparing the error count keeps it from
    // being reported a second time as having no keys.
    const size_t before = ctx.errors.size();
    Codec<AnimationCurve>::Read(*curve, track.curve, ctx);
    if (ctx.errors.size() == before && track.curve.keys.empty()) ctx.Fail(*curve, "the curve has no keys");
}

void ReadClip(const Node& root, AnimationClip& clip, ReadContext& ctx) {
    if (!root.IsMap())
        return ctx.Fail(root, "expected a clip (name, length, wrapMode, tracks), got " + root.Describe());
    RejectUnknownKeys(root, {"name", "length", "wrapMode", "frameRate", "tracks"}, ctx);
    ReadMember(root, "name", clip.name, ctx, "name");
    const Node* length = root.Get("length");
    ReadMember(root, "length", clip.length, ctx, "length");
    // Negated so that NaN, which fails every comparison, is rejected too.
    if (length && !(clip.length >= 0)) ctx.Fail(*length, "the length cannot be negative");
    if (const Node* wrap = root.Get("wrapMode")) {
        ctx.field = "wrapMode";
        Codec<WrapMode>::Read(*wrap, clip.wrapMode, ctx);
    }
    const Node* frameRate = root.Get("frameRate");
    ReadMember(root, "frameRate", clip.frameRate, ctx, "frameRate");
    if (frameRate && !(clip.frameRate > 0)) ctx.Fail(*frameRate, "the frame rate must be positive");
    const Node* tracks = root.Get("tracks");
    ctx.field = "tracks";
    if (!tracks) return ctx.Fail(root, "a clip needs tracks");
    if (!tracks->IsSequence())
        return ctx.Fail(*tracks, "expected a list of tracks, got " + tracks->Describe());
    clip.tracks.resize(tracks->items.size());
    for (size_t i = 0; i < tracks->items.size(); ++i)
        ReadTrack(tracks->items[i], clip.tracks[i], ctx, "tracks[" + std::to_string(i) + "]");
    // Must follow the track loop, since it reads their curves: tracks ending at 0.5 and 1.25 give
    // 1.25. A written length of 0 stays 0.
    if (!length) clip.length = clip.LastKeyTime();
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::Load(const std::string& contentPath, std::string* error) {
    return AssetCache<AnimationClip>::Load(
        contentPath, error, [&](const std::filesystem::path& full, std::string& why) {
            // A typed null keeps all the lambda's returns of one type; the comma expressions set
            // `why` first, then return it.
            std::shared_ptr<AnimationClip> none;
            Node root;
            std::string parseError;
            int line = 0;
            if (!ParseYamlFile(full.string(), root, parseError, &line))
                return why = contentPath + (line > 0 ? ":" + std::to_string(line) : "") + ": " + parseError,
                       none;
            auto clip = std::make_shared<AnimationClip>();
            clip->path = contentPath;
            // Set before ReadClip, so a name in the file replaces the stem.
            clip->name = full.stem().string();
            ReadContext ctx;
            ctx.file = contentPath;
            ReadClip(root, *clip, ctx);
            if (!ctx.failed()) return clip;
            for (auto& e : ctx.errors) why += (why.empty() ? "" : "\n") + e.ToString();
            return none;
        });
}

void AnimationClip::ClearCache() { AssetCache<AnimationClip>::Clear(); }

float AnimationClip::LastKeyTime() const {
    // Starting from 0 means keys that all lie at negative times also give 0.
    float last = 0;
    for (auto& t : tracks) last = std::max(last, t.curve.lastKeyTime());
    return last;
}

}  // namespace engine
