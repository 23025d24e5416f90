/*
 * Makes sprites from picture files or from textures, taking only the natural size from a file and
 * not its pixels. Load picks a reader by extension: ReadPngSize looks at the fixed header bytes,
 * ReadSvgSize finds the root tag and reads its attributes through Attribute, Length and
 * ViewBoxSize. The size found becomes the sprite's rect, from which bounds derives the world box.
 * Create skips the file and the cache and wraps a texture it is given.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/data/AssetCache.h"
#include "engine/render/Texture2D.h"
#include "engine/system/Paths.h"

namespace engine {
namespace {

// A side past any screen: the picture is decoded (PNG) or sized (SVG) from what its file claims.
constexpr float kMaxPictureSide = 8192;

// The unsigned char parameter matters: tolower is undefined for negative values other than EOF,
// which a plain char can hold.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The value of attribute `name` inside one tag's text, or false.
bool Attribute(const std::string& tag, const std::string& name, std::string& value) {
    size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string::npos) {
        // Requiring a space before the name keeps "stroke-width" from passing for "width"; the
        // check for '=' further down rejects longer names.
        bool startsWord = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
        size_t i = pos + name.size();
        // Moved on before the checks, so each `continue` resumes the search after this match.
        pos = i;
        if (!startsWord) continue;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside.
        size_t end = tag.find(tag[i], i + 1);
        if (end == std::string::npos) return false;
        value = tag.substr(i + 1, end - i - 1);
        return true;
    }
    return false;
}

// A length in pixels ("64", "64px", "2in"); false for percentages, unknown units or no number.
bool Length(const std::string& text, float& out) {
    std::string s = text;
    // from_chars does not skip leading blanks. A text of blanks only becomes empty here and fails
    // to parse.
    s.erase(0, s.find_first_not_of(" \t\r\n"));
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || v <= 0) return false;
    // Whatever follows the number is the unit: "2in" gives 2 * 96 = 192, while "100%" finds no
    // entry and fails, which lets ReadSvgSize turn to the viewBox.
    std::string unit = Lower(std::string(end, static_cast<const char*>(s.data() + s.size())));
    unit.erase(unit.find_last_not_of(" \t\r\n") + 1);
    static const std::map<std::string, float> units = {
        {"", 1.f},    {"px", 1.f},          {"pt", 4.f / 3.f},   {"pc", 16.f},
        {"in", 96.f}, {"cm", 96.f / 2.54f}, {"mm", 96.f / 25.4f}};
    auto it = units.find(unit);
    if (it == units.end()) return false;
    out = v * it->second;
    return true;
}

bool ViewBoxSize(const std::string& text, Vector2& size) {
    std::string s = text;
    std::replace(s.begin(), s.end(), ',', ' ');
    std::istringstream in(s);
    float x, y, w, h;
    // The origin is read only to reach the size. Both sides must be above 0 because ReadSvgSize
    // divides by them.
    if (!(in >> x >> y >> w >> h) || w <= 0 || h <= 0) return false;
    size = {w, h};
    return true;
}

std::uint32_t BigEndian32(const std::string& b, size_t at) {
    // Going through unsigned char keeps bytes above 127 from being sign-extended. The bytes 0, 0,
    // 1, 0 give 256.
    auto byte = [&](size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

}  // namespace

bool Sprite::ReadSvgSize(const std::string& text, Vector2& size) {
    size_t start = 0;
    while ((start = text.find("<svg", start)) != std::string::npos) {
        // The character after the name tells the root tag from longer names that begin the same
        // way.
        char next = start + 4 < text.size() ? text[start + 4] : '\0';
        if (std::isspace(static_cast<unsigned char>(next)) || next == '>' || next == '/') break;
        start += 4;
    }
    if (start == std::string::npos) return false;
    size_t end = text.find('>', start);
    std::string tag = text.substr(start, end == std::string::npos ? std::string::npos : end - start);

    std::string value;
    float w = 0, h = 0;
    bool hasW = Attribute(tag, "width", value) && Length(value, w);
    bool hasH = Attribute(tag, "height", value) && Length(value, h);
    Vector2 box;
    bool hasBox = Attribute(tag, "viewBox", value) && ViewBoxSize(value, box);
    // Explicit lengths win. With just one, the viewBox supplies the proportions: width 48 with
    // viewBox "0 0 24 12" gives 48 by 24. `size` is untouched on failure.
    if (hasW && hasH)
        size = {w, h};
    else if (hasW && hasBox)
        size = {w, w * box.y / box.x};
    else if (hasH && hasBox)
        size = {h * box.x / box.y, h};
    else if (hasBox)
        size = box;
    else
        return false;
    return true;
}

bool Sprite::ReadPngSize(const std::string& bytes, Vector2& size) {
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    // The 24 bytes are the signature (8), the chunk's length (4), its type (4), then width and
    // height (4 each), so the reads at 16 and 20 stay in range.
    if (bytes.size() < 24 || bytes.compare(0, 8, signature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return false;
    std::uint32_t w = BigEndian32(bytes, 16), h = BigEndian32(bytes, 20);
    if (w == 0 || h == 0) return false;
    size = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

Bounds Sprite::bounds() const {
    Vector2 s = worldSize();
    // The pivot sits at the local origin, so the centre is offset by its distance from the middle.
    // At 200 by 100 pixels, 100 per unit and pivot (0, 0), the centre is (1, 0.5).
    Vector2 centre = Vector2::Scale(Vector2{0.5f, 0.5f} - pivot, s);
    return {Vector3(centre), Vector3(s * 0.5f)};
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    if (texture) sprite->name = texture->name;
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    // Moved last, since the name is taken from the texture above. A null texture is accepted and
    // leaves the name empty.
    sprite->texture = std::move(texture);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& contentPath, std::string* error) {
    return AssetCache<Sprite>::Load(
        contentPath, error, [&](const std::filesystem::path& full, std::string& why) {
            std::shared_ptr<Sprite> none;
            std::string ext = Lower(full.extension().string());
            // The comma operator sets `why` and then returns the null `none`; the other failures
            // below do the same.
            if (ext != ".svg" && ext != ".png") return why = contentPath + ": is neither .svg nor .png", none;
            std::ifstream in(full, std::ios::binary);
            std::string bytes;
            if (ext == ".png") {
                bytes.resize(24);
                in.read(bytes.data(), 24);
                // A file shorter than 24 bytes is cut to what was read, so ReadPngSize rejects it
                // by its length.
                bytes.resize(static_cast<size_t>(in.gcount()));
            } else {
                bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
            // Reaching the end also sets the fail bit on a short PNG; only a failure without end
            // of file, such as a file that did not open, counts as unreadable.
            if (!in && !in.eof()) return why = contentPath + ": cannot be read", none;
            Vector2 size;
            if (!(ext == ".png" ? ReadPngSize(bytes, size) : ReadSvgSize(bytes, size)))
                return why = contentPath +
                             (ext == ".png" ? ": has no PNG header" : ": has no width, height or viewBox"),
                       none;
            for (float side : {size.x, size.y}) {
                // Written as what passes, so that a NaN side, which fails both comparisons, is
                // refused as well.
                if (side > 0 && side <= kMaxPictureSide) continue;
                char text[32];
                std::snprintf(text, sizeof text, "%g", static_cast<double>(side));
                return why = contentPath + ": a side of " + text + " pixels (at most " +
                             std::to_string(static_cast<int>(kMaxPictureSide)) + ")",
                       none;
            }
            auto sprite = std::make_shared<Sprite>();
            sprite->path = contentPath;
            sprite->name = full.stem().string();
            sprite->fullPath = full.string();
            // Pivot and pixelsPerUnit keep their defaults, so a picture 100 pixels wide is 1 world
            // unit wide.
            sprite->rect = {0, 0, size.x, size.y};
            return sprite;
        });
}

void Sprite::ClearCache() { AssetCache<Sprite>::Clear(); }

}  // namespace engine
