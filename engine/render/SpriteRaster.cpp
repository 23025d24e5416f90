#include "engine/render/SpriteRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/system/Memory.h"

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
    bool madeOrDropped = false;  // since the last sweep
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

// The file's picture in RGBA (an SVG drawn `width`×`height`, a PNG at its own size); nullptr when it
// cannot be read.
SDL_Surface* ReadRgba(const std::string& fullPath, int width, int height) {
    SDL_Surface* surface = nullptr;
    if (EndsWithPng(fullPath)) {
        surface = IMG_Load(fullPath.c_str());
    } else if (SDL_RWops* rw = SDL_RWFromFile(fullPath.c_str(), "rb")) {
        surface = IMG_LoadSizedSVG_RW(rw, width, height);
        SDL_RWclose(rw);
    }
    if (!surface) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return rgba;
}

// Copies an RGBA surface into pixels of its size, flipping it so row 0 is the bottom; frees the surface.
void CopyRows(SDL_Surface* rgba, Color32* pixels) {
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels + static_cast<size_t>(rgba->h - 1 - y) * static_cast<size_t>(rgba->w),
                    src + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

// The texture of a sprite's file; once uploaded its pixels may go, as the file makes them again.
std::unique_ptr<Texture2D> Rasterise(const Sprite& sprite, int width, int height) {
    SDL_Surface* rgba = ReadRgba(sprite.fullPath, width, height);
    if (!rgba) {
        Debug::LogWarning(sprite.path + ": cannot be drawn (" + SDL_GetError() + ")");
        return nullptr;
    }
    auto texture = std::make_unique<Texture2D>(rgba->w, rgba->h);
    CopyRows(rgba, texture->data());
    texture->Apply();
    texture->name = sprite.name;
    texture->SetSource([fullPath = sprite.fullPath, width, height, w = texture->width(),
                        h = texture->height()](Color32* pixels) {
        SDL_Surface* again = ReadRgba(fullPath, width, height);
        if (again && (again->w != w || again->h != h)) {  // the file changed under us
            SDL_FreeSurface(again);
            again = nullptr;
        }
        if (!again) return false;
        CopyRows(again, pixels);
        return true;
    });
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
    cache.madeOrDropped = true;
    return e.texture.get();
}

void SpriteRaster::EndFrame() {
    Cache& cache = TheCache();
    if (++cache.frame % 60 != 0) return;
    cache.madeOrDropped |=
        std::erase_if(cache.entries, [&](const auto& kv) {
            return cache.frame - kv.second.lastUsed > kKeepFrames || kv.second.owner.expired();
        }) > 0;
    // Drawing pictures leaves many small freed blocks behind (an SVG's parse), which the C library would
    // keep; a scene's pictures are made in a burst, so once a second after one is enough.
    if (cache.madeOrDropped) Memory::ReturnFreed();
    cache.madeOrDropped = false;
}

void SpriteRaster::Clear() { TheCache().entries.clear(); }

int SpriteRaster::cachedCount() { return static_cast<int>(TheCache().entries.size()); }

}  // namespace engine
