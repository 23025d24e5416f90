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
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/system/Memory.h"

namespace engine {
namespace {
constexpr int kMaxSide = 4096;
constexpr std::uint64_t kKeepFrames = 300;   // an unused size is kept this long (animations come back to it)
constexpr std::uint64_t kSettleFrames = 20;  // a shown size held this long is the size a picture is made at

using Part = SpriteRaster::Part;

struct Key {
    const Sprite* sprite;
    int width, height;  // as asked (0: a file's own size)
    Part part;          // all 0: the whole picture
    bool operator==(const Key&) const = default;
};
struct KeyHash {
    size_t operator()(const Key& k) const {
        const size_t size = static_cast<size_t>(k.width) << 16 | static_cast<size_t>(k.height);
        const size_t part = static_cast<size_t>(k.part.x) << 16 ^ static_cast<size_t>(k.part.y);
        return std::hash<const void*>()(k.sprite) ^ ((size << 20 ^ part) * 0x9E3779B97F4A7C15ull);
    }
};
struct Entry {
    std::weak_ptr<Sprite> owner;  // a sprite freed and another made at its address must not match
    std::unique_ptr<Texture2D> texture;
    std::uint64_t lastUsed = 0;
};

bool EndsWithPng(const std::string& path) {
    static const char ext[] = ".png";
    if (path.size() < 4) return false;
    for (size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - 4 + i])) != ext[i]) return false;
    return true;
}

// Copies a surface into rows of `width` x `height` pixels from `top` (counted from the top) down, flipping
// it so row 0 is the bottom.
bool CopyRows(SDL_Surface* surface, Color32* pixels, int width, int height, int top) {
    // The SVG reader's pictures are RGBA already: read them as they are, without another copy.
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    const int w = std::min(rgba->w, width), rows = std::min(rgba->h, height - top);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rows; ++y)
        std::memcpy(pixels + static_cast<size_t>(height - 1 - top - y) * static_cast<size_t>(width),
                    src + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(w) * 4);
    SDL_UnlockSurface(rgba);
    if (rgba != surface) SDL_FreeSurface(rgba);
    return true;
}

// The part `r` of a surface, which is freed.
SDL_Surface* Cut(SDL_Surface* surface, SDL_Rect r) {
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (part) {
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(surface, &r, part, nullptr);
    }
    SDL_FreeSurface(surface);
    return part;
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

// A number attribute of a tag in pixels (`name="12"` or `"12px"`); false when it is not one.
bool ReadPixels(const std::string& attributes, const char* name, double& value) {
    const std::string key = std::string(" ") + name + "=\"";
    const size_t at = attributes.find(key);
    if (at == std::string::npos) return false;
    const char* begin = attributes.c_str() + at + key.size();
    char* end = nullptr;
    value = std::strtod(begin, &end);
    return end != begin && (std::strncmp(end, "\"", 1) == 0 || std::strncmp(end, "px\"", 3) == 0) &&
           value > 0;
}

// The root element of an SVG with a viewBox of four numbers (or, `orSize`, none but a width and height in
// pixels); false for anything else (rasterised whole).
bool ReadSvgRoot(const std::string& doc, SvgRoot& root, bool orSize) {
    if (doc.find('%') != std::string::npos) return false;  // sizes relative to the viewport would change
    root.begin = doc.find("<svg");
    if (root.begin == std::string::npos) return false;
    root.end = doc.find('>', root.begin);
    if (root.end == std::string::npos || doc[root.end - 1] == '/') return false;
    root.attributes = doc.substr(root.begin + 4, root.end - root.begin - 4);
    const size_t box = root.attributes.find(" viewBox=\"");
    if (box == std::string::npos) {
        root.x = root.y = 0;
        if (!orSize || !ReadPixels(root.attributes, "width", root.width) ||
            !ReadPixels(root.attributes, "height", root.height))
            return false;
        for (const char* name : {"width", "height", "preserveAspectRatio"})
            DropAttribute(root.attributes, name);
        return true;
    }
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

// Columns [left, left + columns) of rows [top, top + rows) of the SVG drawn `width` x `height`.
SDL_Surface* RasteriseBand(const std::string& doc, const SvgRoot& root, int width, int height, int left,
                           int top, int columns, int rows) {
    char box[160];
    std::snprintf(box, sizeof box, " width=\"%d\" height=\"%d\" viewBox=\"%.9g %.9g %.9g %.9g\"", columns,
                  rows, root.x + left * root.width / width, root.y + top * root.height / height,
                  columns * root.width / width, rows * root.height / height);
    // Stretched to the band: a band's own rounding never shifts it against the next one.
    std::string band = doc.substr(0, root.begin) + "<svg" + root.attributes + box +
                       " preserveAspectRatio=\"none\"" + doc.substr(root.end);
    SDL_RWops* rw = SDL_RWFromConstMem(band.data(), static_cast<int>(band.size()));
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, columns, rows);
    SDL_RWclose(rw);
    return surface;
}

// What a texture is made from: the file, and the part and size of its picture.
struct Recipe {
    std::string fullPath;
    int width = 0, height = 0;  // the texture's
    bool exact = false;         // the picture stretched to its size, whatever its own aspect
    int fullWidth = 0, fullHeight = 0, left = 0,
        top = 0;  // the picture's size, the texture's place in it
};

// One sprite at one size being made: whole, or in bands straight into its pixels.
struct Making : Recipe {
    std::shared_ptr<Sprite> sprite;  // none when made again into `into`
    Key key;
    std::string doc;  // banded or exact: the file, and its root element
    SvgRoot root;
    int bands = 0;  // 0: made whole
    std::unique_ptr<Texture2D> texture;
    Color32* into = nullptr;            // made again: the pixels of the texture it was first made into,
    int intoWidth = 0, intoHeight = 0;  // and its size (a file's picture may come out of another size)
    bool made = false;                  // all pixels are there
    std::string error;                  // why it could not be made whole
    std::atomic<bool> failed = false;   // a band could not be made

    Color32* pixels() { return into ? into : texture->data(); }
};

// The sizes a sprite was shown at in the last two frames, and since when each held.
struct Shown {
    struct Size {
        int width, height;
        std::uint64_t since, last;
    };
    std::weak_ptr<Sprite> owner;
    std::uint64_t seen = 0;     // the frame it came into view
    std::uint64_t resting = 0;  // the last frame it was shown at a size that held
    std::vector<Size> sizes;
    Part part;           // of it on screen last
    bool moved = false;  // its part on screen changed since it came into view
};

bool SameSprite(const std::weak_ptr<Sprite>& owner, const std::shared_ptr<Sprite>& sprite) {
    // The same sprite object still alive (compared without taking a reference).
    return !owner.expired() && !owner.owner_before(sprite) && !sprite.owner_before(owner);
}

struct Cache {
    std::unordered_map<Key, Entry, KeyHash> entries;
    bool atShownSize = false;
    std::unordered_map<const Sprite*, Shown> shown;
    std::uint64_t frame = 0;
    bool madeOrDropped = false;  // since the last sweep
    bool gathering = false;
    std::uint64_t sceneLoads = 0;                   // SceneManager::loadCount at the last making
    std::vector<std::unique_ptr<Making>> gathered;  // what the frame's first look asked for and had not
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Whether the sprite has been shown `width`×`height` big for a while (or just came into view at that size):
// made at that size then, a picture that grows or shrinks goes through the size steps. Only the `part` on
// screen is made of one that has not moved since it came into view (one that moves needs all of it);
// `part` becomes the whole picture otherwise.
bool SizeHolds(Cache& cache, const std::shared_ptr<Sprite>& sprite, int width, int height, Part& part) {
    Shown& s = cache.shown[sprite.get()];
    if (!SameSprite(s.owner, sprite)) s = {sprite, cache.frame, 0, {}, {}, false};
    std::erase_if(s.sizes, [&](const Shown::Size& z) { return z.last + 1 < cache.frame; });
    if (s.sizes.empty()) {
        s.seen = cache.frame;
        s.moved = false;
    } else if (part != s.part) {
        s.moved = true;
    }
    s.part = part;
    bool holds = s.seen == cache.frame;
    auto z = std::ranges::find_if(
        s.sizes, [&](const Shown::Size& z) { return z.width == width && z.height == height; });
    if (z != s.sizes.end()) {
        z->last = cache.frame;
        holds = cache.frame - z->since >= kSettleFrames;
    } else {
        s.sizes.push_back({width, height, holds ? cache.frame - kSettleFrames : cache.frame, cache.frame});
    }
    if (holds) s.resting = cache.frame;
    if (!holds || s.moved) part = {};
    return holds;
}

// Reads the SVG's file and its root element; false when it has none to narrow.
bool ReadSvg(Making& m) {
    std::ifstream in(m.fullPath, std::ios::binary);
    m.doc.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return (in.good() || in.eof()) && ReadSvgRoot(m.doc, m.root, m.exact);
}

bool MakeBanded(Making& m) {
    if (static_cast<long>(m.width) * m.height < kLeastBandedPixels || m.height < 2 * kBandRows) return false;
    if (m.into && (m.intoWidth != m.width || m.intoHeight != m.height)) return false;
    if (!ReadSvg(m)) return false;
    if (!m.into) m.texture = std::make_unique<Texture2D>(m.width, m.height);
    m.bands = (m.height + kBandRows - 1) / kBandRows;
    return true;
}

void MakeBand(Making& m, int band) {
    const int top = band * kBandRows, rows = std::min(kBandRows, m.height - top);
    SDL_Surface* surface =
        RasteriseBand(m.doc, m.root, m.fullWidth, m.fullHeight, m.left, m.top + top, m.width, rows);
    if (!surface || surface->w != m.width || surface->h != rows ||
        !CopyRows(surface, m.pixels(), m.width, m.height, top))
        m.failed = true;
    if (surface) SDL_FreeSurface(surface);
}

void MakeWhole(Making& m) {
    SDL_Surface* surface = nullptr;
    if (EndsWithPng(m.fullPath)) {
        surface = IMG_Load(m.fullPath.c_str());
    } else if (m.exact && ReadSvg(m)) {  // stretched to the very size, as one band
        surface = RasteriseBand(m.doc, m.root, m.fullWidth, m.fullHeight, m.left, m.top, m.width, m.height);
    }
    const bool part = m.width != m.fullWidth || m.height != m.fullHeight;
    if (!surface && !EndsWithPng(m.fullPath))
        if (SDL_RWops* rw = SDL_RWFromFile(m.fullPath.c_str(), "rb")) {
            surface = part ? IMG_LoadSizedSVG_RW(rw, m.fullWidth, m.fullHeight)
                           : IMG_LoadSizedSVG_RW(rw, m.width, m.height);
            SDL_RWclose(rw);
            if (surface && part) surface = Cut(surface, {m.left, m.top, m.width, m.height});
        }
    if (surface && m.into && (surface->w != m.intoWidth || surface->h != m.intoHeight)) {  // the file changed
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    if (surface) {
        if (!m.into) m.texture = std::make_unique<Texture2D>(surface->w, surface->h);
        m.made = CopyRows(surface, m.pixels(), surface->w, surface->h, 0);
    }
    if (!m.made) {
        m.texture.reset();
        m.error = SDL_GetError();
    }
    if (surface) SDL_FreeSurface(surface);
}

// Makes the pictures, the bands and the whole ones together on threads of their own, biggest first.
void MakeAll(std::vector<std::unique_ptr<Making>>& making) {
    struct Job {
        Making* m;
        int band;  // -1: the whole picture
        long pixels;
    };
    std::vector<Job> jobs;
    bool png = false;
    for (auto& m : making) {
        png = png || EndsWithPng(m->fullPath);
        if (!EndsWithPng(m->fullPath) && MakeBanded(*m)) {
            for (int b = 0; b < m->bands; ++b)
                jobs.push_back({m.get(), b, static_cast<long>(m->width) * kBandRows});
        } else {
            jobs.push_back({m.get(), -1, static_cast<long>(m->width) * m->height});
        }
    }
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const Job& a, const Job& b) { return a.pixels > b.pixels; });
    if (png) IMG_Init(IMG_INIT_PNG);  // once here, not on each thread at the same time
    std::atomic<size_t> next = 0;
    auto work = [&] {
        for (size_t i; (i = next++) < jobs.size();)
            jobs[i].band < 0 ? MakeWhole(*jobs[i].m) : MakeBand(*jobs[i].m, jobs[i].band);
    };
    const int helpers =
        std::min(static_cast<int>(jobs.size()), static_cast<int>(std::thread::hardware_concurrency())) - 1;
    std::vector<std::thread> threads;
    for (int i = 0; i < helpers; ++i)
        threads.emplace_back([&work] {
            work();
            SDL_TLSCleanup();  // SDL keeps data for each thread it is called on; this one is not SDL's own
        });
    work();
    for (std::thread& t : threads) t.join();
    for (auto& m : making) {
        if (m->bands > 0 && m->failed) {  // a band the SVG reader would not take: the whole picture then
            m->texture.reset();
            MakeWhole(*m);
        } else if (m->bands > 0) {
            m->made = true;
        }
    }
}

// The sprite's texture as made; once uploaded its pixels may go, as the file makes them again.
std::unique_ptr<Texture2D> Finish(Making& m) {
    if (!m.made) {
        Debug::LogWarning(m.sprite->path + ": cannot be drawn (" + m.error + ")");
        return nullptr;
    }
    m.texture->Apply();
    m.texture->name = m.sprite->name;
    // Asked for at the same size, and taken only when it comes out as the texture did (a file changed since
    // may not).
    m.texture->SetSource([recipe = static_cast<const Recipe&>(m), w = m.texture->width(),
                          h = m.texture->height()](Color32* pixels) {
        std::vector<std::unique_ptr<Making>> again;
        again.push_back(std::make_unique<Making>());
        Making& a = *again.front();
        static_cast<Recipe&>(a) = recipe;
        a.into = pixels;
        a.intoWidth = w;
        a.intoHeight = h;
        MakeAll(again);
        return a.made;
    });
    return std::move(m.texture);
}
}  // namespace

void SpriteRaster::MakeAtShownSize(bool on) { TheCache().atShownSize = on; }

int SpriteRaster::SizeStep(float pixels) {
    int n = static_cast<int>(std::ceil(std::clamp(pixels, 1.f, static_cast<float>(kMaxSide))));
    int step = 16;
    while (step * 32 < n) step *= 2;  // steps of at most about 1/16 of the side
    return std::min((n + step - 1) / step * step, kMaxSide);
}

const Texture2D* SpriteRaster::Get(const std::shared_ptr<Sprite>& sprite, Vector2 pixels) {
    Part whole;
    return Get(sprite, pixels, whole);
}

const Texture2D* SpriteRaster::Get(const std::shared_ptr<Sprite>& sprite, Vector2 pixels, Part& shown) {
    if (!TheCache().atShownSize) shown = {};
    if (!sprite) return nullptr;
    if (sprite->texture) return sprite->texture.get();
    Cache& cache = TheCache();
    const bool png = EndsWithPng(sprite->fullPath);
    Key key{sprite.get(), 0, 0, {}};
    bool exact = false;
    if (!png) {
        auto side = [](float v) {
            return std::clamp(static_cast<int>(std::lround(std::abs(v))), 1, kMaxSide);
        };
        key.width = side(pixels.x);
        key.height = side(pixels.y);
        exact = cache.atShownSize && SizeHolds(cache, sprite, key.width, key.height, shown);
        key.part = shown;
        if (!exact) {
            // The sprite's own aspect, scaled to cover the shown size; the draw stretches it to the
            // rectangle.
            float sw = std::max(sprite->rect.width, 1.f), sh = std::max(sprite->rect.height, 1.f);
            float scale = std::max(std::abs(pixels.x) / sw, std::abs(pixels.y) / sh);
            const int step = SizeStep(std::max(sw, sh) * scale);
            key.width = key.height = step;
            if (sw >= sh)
                key.height = std::max(1, static_cast<int>(std::lround(step * sh / sw)));
            else
                key.width = std::max(1, static_cast<int>(std::lround(step * sw / sh)));
        }
    }
    Entry& e = cache.entries[key];
    e.lastUsed = cache.frame;
    if (SameSprite(e.owner, sprite)) return e.texture.get();
    auto m = std::make_unique<Making>();
    m->sprite = sprite;
    m->fullPath = sprite->fullPath;
    m->key = key;
    m->width = m->fullWidth = key.width;
    m->height = m->fullHeight = key.height;
    m->exact = exact;
    if (shown.width > 0 && shown.height > 0) {
        m->width = shown.width;
        m->height = shown.height;
        m->left = shown.x;
        m->top = shown.y;
    }
    if (cache.gathering) {
        if (std::ranges::none_of(cache.gathered, [&](const auto& g) { return g->key == key; }))
            cache.gathered.push_back(std::move(m));
        return nullptr;
    }
    std::vector<std::unique_ptr<Making>> one;
    one.push_back(std::move(m));
    MakeAll(one);
    e.owner = sprite;
    e.texture = Finish(*one.front());
    cache.madeOrDropped = true;
    return e.texture.get();
}

void SpriteRaster::BeginGathering() { TheCache().gathering = true; }

bool SpriteRaster::EndGathering() {
    Cache& cache = TheCache();
    cache.gathering = false;
    if (cache.gathered.empty()) return false;
    std::vector<std::unique_ptr<Making>> making = std::move(cache.gathered);
    cache.gathered.clear();
    // A new scene's pictures come in a burst: what its first frame does not show (the last scene's) goes
    // first, so both scenes' pictures are never held at once.
    if (const std::uint64_t loads = SceneManager::loadCount(); loads != cache.sceneLoads) {
        cache.sceneLoads = loads;
        if (std::erase_if(cache.entries, [&](const auto& kv) { return kv.second.lastUsed != cache.frame; }) >
            0)
            Memory::ReturnFreed();
    }
    MakeAll(making);
    for (auto& m : making) {
        Entry& e = cache.entries[m->key];
        e.owner = m->sprite;
        e.texture = Finish(*m);
        e.lastUsed = cache.frame;
    }
    cache.madeOrDropped = true;
    return true;
}

void SpriteRaster::EndFrame() {
    Cache& cache = TheCache();
    if (++cache.frame % 60 != 0) return;
    // A sprite at rest at its shown size needs its other sizes only once it changes size again.
    auto resting = [&](const Sprite* sprite) {
        const auto it = cache.shown.find(sprite);
        return it != cache.shown.end() && it->second.resting + 1 >= cache.frame;
    };
    cache.madeOrDropped |= std::erase_if(cache.entries, [&](const auto& kv) {
                               const std::uint64_t unused = cache.frame - kv.second.lastUsed;
                               return unused > kKeepFrames || kv.second.owner.expired() ||
                                      (unused > kSettleFrames && resting(kv.first.sprite));
                           }) > 0;
    std::erase_if(cache.shown, [&](const auto& kv) {
        return kv.second.owner.expired() || std::ranges::none_of(kv.second.sizes, [&](const Shown::Size& z) {
                   return z.last + kKeepFrames >= cache.frame;
               });
    });
    // Drawing pictures leaves many small freed blocks behind (an SVG's parse), which the C library would
    // keep; a scene's pictures are made in a burst, so once a second after one is enough.
    if (cache.madeOrDropped) Memory::ReturnFreed();
    cache.madeOrDropped = false;
}

void SpriteRaster::Clear() {
    TheCache().entries.clear();
    TheCache().shown.clear();
    TheCache().gathered.clear();
}

int SpriteRaster::cachedCount() { return static_cast<int>(TheCache().entries.size()); }

}  // namespace engine
