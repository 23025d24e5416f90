/*
 * Rasterises strings with SDL_ttf into textures held in one process-wide cache, and places them as
 * textured quads in a draw list. AddText gets its texture from Get, which renders on a miss and
 * stamps the entry with the current frame. EndFrame advances that frame count and now and then
 * drops entries whose stamp is too old. The cache owns the textures, so a pointer from Get lasts
 * only until EndFrame drops its entry or Clear runs.
 */
#include "engine/render/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"

#ifndef MEADOW_FONT_PATH
#define MEADOW_FONT_PATH "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace engine {
namespace {
// EndFrame sweeps on every 60th frame, so an entry goes 301 to 360 frames after its last use: one
// last used at frame 0 survives the sweep at 300 (300 is not above 300) and goes at 360.
constexpr std::uint64_t kKeepFrames = 300;
// Applied before the key is built, so requests for 600 and 512 share one entry.
constexpr int kMaxPixelSize = 512;

struct Entry {
    // Null when there was no font or no line gave pixels (a text of only "\n"); kept all the same,
    // so the attempt is not repeated on each Get.
    std::unique_ptr<Texture2D> texture;
    std::uint64_t lastUsed = 0;
};

struct Cache {
    bool ttfReady = false;
    bool warned = false;
    // A null font records a failed open, which is not tried again until CloseFonts empties the
    // map.
    std::unordered_map<int, TTF_Font*> fonts;
    std::unordered_map<std::string, Entry> strings;
    std::string key;  // reused so a lookup does not allocate
    std::uint64_t frame = 0;

    // Fonts must be closed while SDL_ttf is still initialised, so TTF_Quit comes last.
    ~Cache() {
        strings.clear();
        CloseFonts();
        if (ttfReady) TTF_Quit();
    }
    void CloseFonts() {
        for (auto& [size, font] : fonts)
            if (font) TTF_CloseFont(font);
        fonts.clear();
    }
    TTF_Font* Font(int pixelSize) {
        if (auto it = fonts.find(pixelSize); it != fonts.end()) return it->second;
        if (!ttfReady) ttfReady = TTF_Init() == 0;
        TTF_Font* font = ttfReady ? TTF_OpenFont(MEADOW_FONT_PATH, pixelSize) : nullptr;
        if (!font && !warned) {
            warned = true;
            Debug::LogWarning(std::string("no font for text: ") + MEADOW_FONT_PATH + " (" + TTF_GetError() +
                              ")");
        }
        fonts.emplace(pixelSize, font);
        return font;
    }
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Lines rendered one by one (SDL_ttf knows no line spacing), then stacked into one texture.
std::unique_ptr<Texture2D> Render(TTF_Font* font, std::string_view text, float lineSpacing, int lineAlign) {
    std::vector<SDL_Surface*> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string line(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        // An empty line keeps its slot as a null surface, so the lines after it still get the
        // right height.
        SDL_Surface* s =
            line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), {255, 255, 255, 255});
        // RGBA32 means bytes in the order R, G, B, A on any platform, which the copy below relies
        // on to find alpha at x * 4 + 3.
        lines.push_back(s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
        if (s) SDL_FreeSurface(s);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    const int lineHeight = TTF_FontHeight(font);
    const float skip = static_cast<float>(TTF_FontLineSkip(font)) * lineSpacing;
    int width = 0;
    for (SDL_Surface* s : lines)
        if (s) width = std::max(width, s->w);
    // One full line plus a skip for each further one: with a line height of 22, a skip of 20 and
    // three lines, 22 + 40 = 62.
    int height = lineHeight + static_cast<int>(std::lround(skip * static_cast<float>(lines.size() - 1)));
    std::unique_ptr<Texture2D> texture;
    if (width > 0 && height > 0) {
        texture = std::make_unique<Texture2D>(width, height);
        Color32* px = texture->data();
        for (size_t i = 0; i < lines.size(); ++i) {
            SDL_Surface* s = lines[i];
            if (!s) continue;
            int top = static_cast<int>(std::lround(skip * static_cast<float>(i)));
            int left = lineAlign == 1 ? (width - s->w) / 2 : lineAlign == 2 ? width - s->w : 0;
            SDL_LockSurface(s);
            for (int y = 0; y < s->h; ++y) {
                // With height 62, the first row of the second line (top 20) goes to row 41.
                int row = height - 1 - (top + y);  // texture rows count from the bottom
                if (row < 0 || row >= height) continue;
                const auto* src =
                    static_cast<const std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
                for (int x = 0; x < s->w; ++x) {
                    Color32& d = px[static_cast<size_t>(row) * width + static_cast<size_t>(left + x)];
                    // The larger alpha wins, so lines that overlap at tight spacing do not erase
                    // each other.
                    d = {255, 255, 255, std::max(d.a, src[x * 4 + 3])};
                }
            }
            SDL_UnlockSurface(s);
        }
        texture->Apply();
    }
    for (SDL_Surface* s : lines)
        if (s) SDL_FreeSurface(s);
    return texture;
}
}  // namespace

const Texture2D* FontCache::Get(std::string_view text, int pixelSize, float lineSpacing, int lineAlign) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    Cache& cache = TheCache();
    std::string& key = cache.key;
    key.assign(text);
    // Ends the text before the numbers; without it "A1" at size 24 and "A" at size 124 would share
    // a key.
    key += '\0';
    key += std::to_string(pixelSize);
    key += '/';
    // Spacing counts to a thousandth: 1.0001 and 1 find the same texture.
    key += std::to_string(std::lround(lineSpacing * 1000.f));
    key += '/';
    key += static_cast<char>('0' + lineAlign);
    auto it = cache.strings.find(key);
    if (it == cache.strings.end()) {
        Entry e;
        if (TTF_Font* font = cache.Font(pixelSize)) e.texture = Render(font, text, lineSpacing, lineAlign);
        // The key is copied into the map, leaving the shared buffer to be reused.
        it = cache.strings.emplace(key, std::move(e)).first;
    }
    it->second.lastUsed = cache.frame;
    return it->second.texture.get();
}

void FontCache::AddText(DrawList& list, const DrawCommand& state, const Vector2 corners[4],
                        std::string_view text, int pixelSize, float lineSpacing, TextAnchor anchor,
                        Color color) {
    // Anchors are numbered row by row: 5 gives column 2 and row 1, the middle right.
    const int column = static_cast<int>(anchor) % 3;  // left, centre, right
    const int row = static_cast<int>(anchor) / 3;     // upper, middle, lower
    const Texture2D* texture = Get(text, pixelSize, lineSpacing, column);
    if (!texture) return;
    Vector2 across = corners[3] - corners[0], up = corners[1] - corners[0];
    float w = across.magnitude(), h = up.magnitude();
    // Unit vectors along the quad's edges turn the text with the quad without scaling it; an edge
    // of no length falls back to the screen axis.
    Vector2 ux = w > 0 ? across / w : Vector2{1, 0};
    Vector2 uy = h > 0 ? up / h : Vector2{0, 1};
    auto tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    // Negative when the text is wider than the quad: 140 centred in 100 starts at -20 and
    // overflows equally on both sides.
    float x = column == 0 ? 0 : column == 1 ? (w - tw) * 0.5f : w - tw;
    float y = row == 2 ? 0 : row == 1 ? (h - th) * 0.5f : h - th;
    Vector2 origin = corners[0] + ux * x + uy * y;
    // Upright text starts on a whole pixel so texels meet pixels; turned text keeps its fraction.
    if (ux == Vector2{1, 0} && uy == Vector2{0, 1}) origin = {std::round(origin.x), std::round(origin.y)};
    const Vector2 quad[4] = {origin, origin + uy * th, origin + ux * tw + uy * th, origin + ux * tw};
    DrawCommand s = state;
    s.texture = texture;
    list.AddQuad(s, quad, Rect{0, 0, 1, 1}, color);
}

void FontCache::EndFrame() {
    Cache& cache = TheCache();
    if (++cache.frame % 60 != 0) return;
    std::erase_if(cache.strings,
                  [&](const auto& kv) { return cache.frame - kv.second.lastUsed > kKeepFrames; });
}

// SDL_ttf stays initialised, and fonts are opened again on demand, including those that failed
// before.
void FontCache::Clear() {
    TheCache().strings.clear();
    TheCache().CloseFonts();
}

int FontCache::cachedCount() { return static_cast<int>(TheCache().strings.size()); }

}  // namespace engine
