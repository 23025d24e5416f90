#include "engine/render/SpriteRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {
constexpr int kMaxSide = 4096;
constexpr std::uint64_t kKeepFrames = 300;  // an unused size is kept this long (animations come back to it)

struct Key {
    const Sprite* sprite;
    int step;
    bool operator==(const Key&) const = default;
};
struct KeyHash {
    size_t operator()(const Key& k) const {
        return std::hash<const void*>()(k.sprite) ^ (static_cast<size_t>(k.step) * 0x9E3779B97F4A7C15ull);
    }
};
struct Entry {
    std::weak_ptr<Sprite> owner;  // a sprite freed and another made at its address must not match
    std::unique_ptr<Texture2D> texture;
    std::uint64_t lastUsed = 0;
};

struct Cache {
    std::unordered_map<Key, Entry, KeyHash> entries;
    std::uint64_t frame = 0;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

bool EndsWithPng(const std::string& path) {
    static const char ext[] = ".png";
    if (path.size() < 4) return false;
    for (size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - 4 + i])) != ext[i]) return false;
    return true;
}

// Copies a surface into rows of a texture from `top` (counted from the texture's top) down, flipping it so
// row 0 is the bottom.
bool CopyRows(SDL_Surface* surface, Texture2D& texture, int top) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    const int w = std::min(rgba->w, texture.width()), rows = std::min(rgba->h, texture.height() - top);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rows; ++y)
        std::memcpy(texture.data() + static_cast<size_t>(texture.height() - 1 - top - y) *
                                         static_cast<size_t>(texture.width()),
                    src + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

std::unique_ptr<Texture2D> ToTexture(SDL_Surface* surface) {
    auto texture = std::make_unique<Texture2D>(surface->w, surface->h);
    if (!CopyRows(surface, *texture, 0)) return nullptr;
    return texture;
}

// A big SVG is rasterised in bands of rows at once, on threads of their own: each band is the same file with
// its root's viewBox narrowed to the band's rows. The bands are cut by the picture's size alone, so the
// pixels are the same however many threads there are.
struct SvgRoot {
    size_t begin = 0, end = 0;                   // the root's start tag
    std::string attributes;                      // its other attributes
    double x = 0, y = 0, width = 0, height = 0;  // its viewBox
};

// Removes ` name="..."` from a tag's attributes; `name` must not end another attribute's name.
void DropAttribute(std::string& attributes, const std::string& name) {
    for (size_t at = 0; (at = attributes.find(name + "=\"", at)) != std::string::npos;) {
        if (at > 0 && !std::isspace(static_cast<unsigned char>(attributes[at - 1]))) {
            ++at;
            continue;
        }
        const size_t close = attributes.find('"', at + name.size() + 2);
        if (close == std::string::npos) return;
        attributes.erase(at, close + 1 - at);
    }
}

// The root element of an SVG with a viewBox of four numbers; false for anything else (rasterised whole).
bool ReadSvgRoot(const std::string& doc, SvgRoot& root) {
    if (doc.find('%') != std::string::npos) return false;  // sizes relative to the viewport would change
    root.begin = doc.find("<svg");
    if (root.begin == std::string::npos) return false;
    root.end = doc.find('>', root.begin);
    if (root.end == std::string::npos || doc[root.end - 1] == '/') return false;
    root.attributes = doc.substr(root.begin + 4, root.end - root.begin - 4);
    const size_t box = root.attributes.find(" viewBox=\"");
    if (box == std::string::npos) return false;
    std::string numbers = root.attributes.substr(box + 10, root.attributes.find('"', box + 10) - box - 10);
    std::replace(numbers.begin(), numbers.end(), ',', ' ');
    char* at = numbers.data();
    double* values[] = {&root.x, &root.y, &root.width, &root.height};
    for (double* v : values) {
        char* next = nullptr;
        *v = std::strtod(at, &next);
        if (next == at) return false;
        at = next;
    }
    for (const char* name : {"width", "height", "viewBox", "preserveAspectRatio"})
        DropAttribute(root.attributes, name);
    return root.width > 0 && root.height > 0;
}

constexpr int kBandRows = 128;
constexpr int kLeastBandedPixels = 512 * 512;

// Rows [top, top + rows) of the SVG drawn `width` x `height`.
SDL_Surface* RasteriseBand(const std::string& doc, const SvgRoot& root, int width, int height, int top,
                           int rows) {
    char box[160];
    std::snprintf(box, sizeof box, " width=\"%d\" height=\"%d\" viewBox=\"%.9g %.9g %.9g %.9g\"", width, rows,
                  root.x, root.y + top * root.height / height, root.width, rows * root.height / height);
    // Stretched to the band: a band's own rounding never shifts it against the next one.
    std::string band = doc.substr(0, root.begin) + "<svg" + root.attributes + box +
                       " preserveAspectRatio=\"none\"" + doc.substr(root.end);
    SDL_RWops* rw = SDL_RWFromConstMem(band.data(), static_cast<int>(band.size()));
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, rows);
    SDL_RWclose(rw);
    return surface;
}

std::unique_ptr<Texture2D> RasteriseInBands(const std::string& path, int width, int height) {
    if (static_cast<long>(width) * height < kLeastBandedPixels || height < 2 * kBandRows) return nullptr;
    std::ifstream in(path, std::ios::binary);
    const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SvgRoot root;
    if (!in.good() && !in.eof()) return nullptr;
    if (!ReadSvgRoot(doc, root)) return nullptr;
    auto texture = std::make_unique<Texture2D>(width, height);
    const int bands = (height + kBandRows - 1) / kBandRows;
    std::atomic<int> next = 0;
    std::atomic<bool> failed = false;
    auto work = [&] {
        for (int band; (band = next++) < bands;) {
            const int top = band * kBandRows, rows = std::min(kBandRows, height - top);
            SDL_Surface* surface = RasteriseBand(doc, root, width, height, top, rows);
            if (!surface || surface->w != width || surface->h != rows || !CopyRows(surface, *texture, top))
                failed = true;
            if (surface) SDL_FreeSurface(surface);
        }
    };
    const int helpers = std::min(bands, static_cast<int>(std::thread::hardware_concurrency())) - 1;
    std::vector<std::thread> threads;
    for (int i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    return failed ? nullptr : std::move(texture);
}

std::unique_ptr<Texture2D> Rasterise(const Sprite& sprite, int width, int height) {
    std::unique_ptr<Texture2D> texture;
    if (!EndsWithPng(sprite.fullPath)) texture = RasteriseInBands(sprite.fullPath, width, height);
    if (!texture) {
        SDL_Surface* surface = nullptr;
        if (EndsWithPng(sprite.fullPath)) {
            surface = IMG_Load(sprite.fullPath.c_str());
        } else if (SDL_RWops* rw = SDL_RWFromFile(sprite.fullPath.c_str(), "rb")) {
            surface = IMG_LoadSizedSVG_RW(rw, width, height);
            SDL_RWclose(rw);
        }
        if (!surface) {
            Debug::LogWarning(sprite.path + ": cannot be drawn (" + SDL_GetError() + ")");
            return nullptr;
        }
        texture = ToTexture(surface);
        SDL_FreeSurface(surface);
    }
    if (!texture) return nullptr;
    texture->Apply();
    texture->name = sprite.name;
    return texture;
}
}  // namespace

int SpriteRaster::SizeStep(float pixels) {
    int n = static_cast<int>(std::ceil(std::clamp(pixels, 1.f, static_cast<float>(kMaxSide))));
    int step = 16;
    while (step * 32 < n) step *= 2;  // steps of at most about 1/16 of the side
    return std::min((n + step - 1) / step * step, kMaxSide);
}

const Texture2D* SpriteRaster::Get(const std::shared_ptr<Sprite>& sprite, Vector2 pixels) {
    if (!sprite) return nullptr;
    if (sprite->texture) return sprite->texture.get();
    Cache& cache = TheCache();
    const bool png = EndsWithPng(sprite->fullPath);
    // The sprite's own aspect, scaled to cover the shown size; the draw stretches it to the rectangle.
    float sw = std::max(sprite->rect.width, 1.f), sh = std::max(sprite->rect.height, 1.f);
    float scale = std::max(std::abs(pixels.x) / sw, std::abs(pixels.y) / sh);
    int step = png ? 0 : SizeStep(std::max(sw, sh) * scale);
    Entry& e = cache.entries[Key{sprite.get(), step}];
    e.lastUsed = cache.frame;
    // The same sprite object still alive (compared without taking a reference).
    if (!e.owner.expired() && !e.owner.owner_before(sprite) && !sprite.owner_before(e.owner))
        return e.texture.get();
    e.owner = sprite;
    int width = step, height = step;
    if (sw >= sh)
        height = std::max(1, static_cast<int>(std::lround(step * sh / sw)));
    else
        width = std::max(1, static_cast<int>(std::lround(step * sw / sh)));
    e.texture = Rasterise(*sprite, width, height);
    return e.texture.get();
}

void SpriteRaster::EndFrame() {
    Cache& cache = TheCache();
    if (++cache.frame % 60 != 0) return;
    std::erase_if(cache.entries, [&](const auto& kv) {
        return cache.frame - kv.second.lastUsed > kKeepFrames || kv.second.owner.expired();
    });
}

void SpriteRaster::Clear() { TheCache().entries.clear(); }

int SpriteRaster::cachedCount() { return static_cast<int>(TheCache().entries.size()); }

}  // namespace engine
