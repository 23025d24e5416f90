#include "game/events/brush/BrushPointList.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace game {
using namespace engine;

namespace {
static_assert(sizeof(Color32) == 4 && alignof(Color32) == 1);

// Without a population-count instruction in the baseline instruction set, std::popcount is a call.
int CountBits(std::uint64_t v) {
    v = v - ((v >> 1) & 0x5555555555555555u);
    v = (v & 0x3333333333333333u) + ((v >> 2) & 0x3333333333333333u);
    v = (v + (v >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return static_cast<int>((v * 0x0101010101010101u) >> 56);
}

// Bit i set when pixel i of the `n` (at most 64) has alpha above 0; their alphas go to `alpha`.
std::uint64_t VisibleBits(const Color32* pixels, int n, std::uint8_t* alpha) {
    std::uint64_t bits = 0;
    int i = 0;
#if defined(__SSE2__)
    // Sixteen alphas at a time: shifted down to 0..255, packed into bytes, compared with zero.
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        auto alphas = [&](int at) {
            return _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i + at)), 24);
        };
        const __m128i lo = _mm_packs_epi32(alphas(0), alphas(4));
        const __m128i hi = _mm_packs_epi32(alphas(8), alphas(12));
        const __m128i bytes = _mm_packus_epi16(lo, hi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(alpha + i), bytes);
        const auto transparent = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, zero)));
        bits |= static_cast<std::uint64_t>(~transparent & 0xffffu) << i;
    }
#endif
    for (; i < n; ++i) {
        alpha[i] = pixels[i].a;
        bits |= static_cast<std::uint64_t>(pixels[i].a != 0) << i;
    }
    return bits;
}
}  // namespace

void BrushPointList::Register(const Color32* pixels, int width, int height) {
    Begin(width, height);
    if (!pixels) return;
    for (int y = 0; y < m_height; ++y) AddRow(y, pixels + Index(0, y));
    UseColors(pixels);
}

void BrushPointList::Begin(int width, int height) {
    Clear();
    if (width <= 0 || height <= 0) return;
    m_width = width;
    m_height = height;
    m_rowWords = (static_cast<std::size_t>(m_width) + 63) / 64;
    m_bits.resize(m_rowWords * static_cast<std::size_t>(m_height));
    m_alpha.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height));
}

void BrushPointList::AddRow(int y, const Color32* row) {
    // Which pixels join does not depend on the visiting order, so rows are read as they lie in memory;
    // the insertion order (x outer, y inner) is what TakeFirst walks.
    if (y < 0 || y >= m_height) return;
    std::uint64_t* out = Row(y);
    for (std::size_t w = 0; w < m_rowWords; ++w) {
        const int x0 = static_cast<int>(w) * 64;
        const std::uint64_t bits =
            VisibleBits(row + x0, std::min(64, m_width - x0), m_alpha.data() + Index(x0, y));
        m_count += CountBits(bits) - CountBits(out[w]);
        out[w] = bits;
    }
}

void BrushPointList::Clear() {
    m_colors = nullptr;
    m_width = m_height = 0;
    m_rowWords = 0;
    m_bits.clear();
    m_count = 0;
    m_order.clear();
    m_orderNext = 0;
    m_hasOrder = false;
}

bool BrushPointList::Contains(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return false;
    const std::size_t word = static_cast<std::size_t>(y) * m_rowWords + static_cast<std::size_t>(x >> 6);
    return (m_bits[word] >> (x & 63) & 1u) != 0;
}

bool BrushPointList::Remove(int x, int y) {
    if (!Contains(x, y)) return false;
    Row(y)[x >> 6] &= ~(std::uint64_t{1} << (x & 63));
    --m_count;
    return true;
}

void BrushPointList::OrderRemaining() {
    // A counting sort of the remaining pixels by column; rows are read bottom up, so each column comes
    // out from the bottom up, as the pixels were inserted.
    std::vector<int> start(static_cast<std::size_t>(m_width) + 1, 0);
    auto eachRemaining = [this](auto&& take) {
        for (int y = 0; y < m_height; ++y) {
            const std::uint64_t* row = Row(y);
            for (std::size_t w = 0; w < m_rowWords; ++w)
                for (std::uint64_t bits = row[w]; bits; bits &= bits - 1)
                    take(static_cast<int>(w) * 64 + std::countr_zero(bits), y);
        }
    };
    eachRemaining([&](int x, int) { ++start[static_cast<std::size_t>(x) + 1]; });
    for (std::size_t x = 1; x < start.size(); ++x) start[x] += start[x - 1];
    m_order.assign(static_cast<std::size_t>(m_count), 0);
    eachRemaining([&](int x, int y) {
        m_order[static_cast<std::size_t>(start[static_cast<std::size_t>(x)]++)] =
            static_cast<std::uint64_t>(x) << 32 | static_cast<std::uint32_t>(y);
    });
    m_orderNext = 0;
    m_hasOrder = true;
}

}  // namespace game
