#pragma once
// The untouched pixels of a brush picture: a map from pixel key x * 100000 + y to the pixel's source colour,
// walked in insertion order (column by column from the left, each column from the bottom up). Made for
// pixels: one bit per picture pixel says whether its key is still in the map; a colour is the red, green
// and blue of the registered pixels (kept by the owner) with the alpha kept here; and the ordered list of
// what remains is made once, when the ordered walk begins.
#include <bit>
#include <cstdint>
#include <vector>

#include "engine/render/Texture2D.h"

namespace game {

class BrushPointList {
  public:
    /// Empties the map and adds every pixel of `pixels` (width × height, bottom row first) with alpha above
    /// 0, with its colour, in key order x outer, y inner. The colours' red, green and blue are read from
    /// `pixels` later on, so those stay in place and unchanged while the map is in use (alpha may change).
    void Register(const engine::Color32* pixels, int width, int height);
    /// Register in steps, for a caller that reads the picture once for several ends: Begin empties the
    /// map for a width × height picture, then AddRow for every row in any order, then UseColors.
    void Begin(int width, int height);
    /// Adds the pixels of row `y` (`row` holds its width) with alpha above 0, with their alpha.
    void AddRow(int y, const engine::Color32* row);
    /// The pixels (width × height, bottom row first) the colours' red, green and blue are read from.
    void UseColors(const engine::Color32* pixels) { m_colors = pixels; }
    /// Empties the map.
    void Clear();

    /// Number of entries.
    int Count() const { return m_count; }
    /// Whether no entry is left.
    bool Empty() const { return m_count == 0; }
    /// Whether the key of pixel (x, y) is in the map; false outside the picture.
    bool Contains(int x, int y) const;
    /// Whether `key` is in the map.
    bool ContainsKey(std::int32_t key) const { return Contains(key / 100000, key % 100000); }
    /// The stored colour of a pixel in the map.
    engine::Color32 ColorAt(int x, int y) const {
        engine::Color32 c = m_colors[Index(x, y)];
        c.a = m_alpha[Index(x, y)];
        return c;
    }
    /// Writes the stored alphas of row `y`, x in [x0, x1), into dst[x0..x1), which holds their stored red,
    /// green and blue already.
    void CopyAlphas(int y, int x0, int x1, engine::Color32* dst) const {
        const std::uint8_t* alpha = m_alpha.data() + Index(0, y);
        for (int x = x0; x < x1; ++x) dst[x].a = alpha[x];
    }
    /// Asks for the memory of the stored alphas from pixel (x, y) on, ahead of their use.
    void Prefetch(int x, int y) const { __builtin_prefetch(m_alpha.data() + Index(x, y)); }
    /// Removes pixel (x, y); false when it was not there.
    bool Remove(int x, int y);
    /// Removes the pixel of `key`; false when it was not there.
    bool RemoveKey(std::int32_t key) { return Remove(key / 100000, key % 100000); }

    /// Calls `visit(x)` for every entry of row `y` with x in [xmin, xmax), left to right.
    template <class Visit>
    void EachInRow(int y, int xmin, int xmax, Visit&& visit) const;

    /// Removes every entry of row `y` with x in [xmin, xmax), calling `run(x0, x1)` for each stretch
    /// [x0, x1) of consecutive entries, left to right. Returns the number removed.
    template <class Run>
    int TakeSpan(int y, int xmin, int xmax, Run&& run);

    /// Lists the remaining entries in insertion order for TakeFirst (which otherwise does it on its first
    /// call): once, in proportion to the remaining entries and a 64th of the picture.
    void OrderRemaining();
    /// Removes the first `quota` entries in insertion order, calling `visit(x, y)` for each; a quota of 0
    /// or below takes every entry. Costs in proportion to what it takes once the remaining entries are
    /// listed. Returns the number taken.
    template <class Visit>
    int TakeFirst(int quota, Visit&& visit);

    /// The size of the registered picture.
    int width() const { return m_width; }
    int height() const { return m_height; }

  private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x);
    }
    std::uint64_t* Row(int y) { return m_bits.data() + static_cast<std::size_t>(y) * m_rowWords; }

    const engine::Color32* m_colors = nullptr;
    std::vector<std::uint8_t> m_alpha;  // the registered pixels' alpha, row-major
    int m_width = 0, m_height = 0;
    std::size_t m_rowWords = 0;
    std::vector<std::uint64_t> m_bits;  // row-major, one bit per pixel: still in the map
    int m_count = 0;
    // What remained at the first ordered walk, in insertion order, packed as x << 32 | y; and the next one.
    std::vector<std::uint64_t> m_order;
    std::size_t m_orderNext = 0;
    bool m_hasOrder = false;
};

template <class Run>
int BrushPointList::TakeSpan(int y, int xmin, int xmax, Run&& run) {
    if (xmin >= xmax) return 0;
    std::uint64_t* row = Row(y);
    const int first = xmin >> 6, last = (xmax - 1) >> 6;
    int taken = 0;
    int open = -1;  // start of a stretch that reaches the end of the previous word
    for (int w = first; w <= last; ++w) {
        std::uint64_t bits = row[w];
        if (w == first) bits &= ~std::uint64_t{0} << (xmin & 63);
        if (w == last && (xmax & 63)) bits &= ~(~std::uint64_t{0} << (xmax & 63));
        row[w] &= ~bits;
        const int base = w << 6;
        int at = 0;
        while (at < 64) {
            if (open < 0) {
                const std::uint64_t rest = bits >> at;
                if (!rest) break;
                at += std::countr_zero(rest);
                open = base + at;
            }
            const std::uint64_t gaps = ~bits >> at;
            const int len = gaps ? std::countr_zero(gaps) : 64 - at;
            taken += len;
            at += len;
            if (at < 64) {
                run(open, base + at);
                open = -1;
            }
        }
    }
    if (open >= 0) run(open, (last + 1) << 6);
    m_count -= taken;
    return taken;
}

template <class Visit>
void BrushPointList::EachInRow(int y, int xmin, int xmax, Visit&& visit) const {
    if (xmin >= xmax) return;
    const std::uint64_t* row = m_bits.data() + static_cast<std::size_t>(y) * m_rowWords;
    const int first = xmin >> 6, last = (xmax - 1) >> 6;
    for (int w = first; w <= last; ++w) {
        std::uint64_t bits = row[w];
        if (w == first) bits &= ~std::uint64_t{0} << (xmin & 63);
        if (w == last && (xmax & 63)) bits &= ~(~std::uint64_t{0} << (xmax & 63));
        for (; bits; bits &= bits - 1) visit((w << 6) + std::countr_zero(bits));
    }
}

template <class Visit>
int BrushPointList::TakeFirst(int quota, Visit&& visit) {
    if (!m_hasOrder) OrderRemaining();
    int taken = 0;
    while (m_orderNext < m_order.size() && m_count > 0) {
        const std::uint64_t packed = m_order[m_orderNext++];
        const int x = static_cast<int>(packed >> 32), y = static_cast<int>(packed & 0xffffffffu);
        if (!Remove(x, y)) continue;
        visit(x, y);
        ++taken;
        if (--quota == 0) break;
    }
    return taken;
}

}  // namespace game
