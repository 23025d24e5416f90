/*
 * Writes the header and then the interleaved samples, working out both sizes beforehand so that
 * nothing is patched afterwards.
 */
#pragma once
// Writes small 16-bit PCM WAV files for the sound tests: silence, or a quiet tone.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace test {

inline void WriteWav(const std::filesystem::path& file, int rate, int channels, int frames,
                     bool tone = false) {
    std::ofstream out(file, std::ios::binary);
    auto put = [&](std::uint32_t v, int bytes) {
        // Low byte first on any host: put(16, 4) writes the bytes 16, 0, 0, 0.
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const auto data = static_cast<std::uint32_t>(frames * channels * 2);
    out.write("RIFF", 4);
    // The 36 covers the header bytes after this field: 4 + 24 + 8.
    put(36 + data, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2);  // PCM
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate * channels * 2), 4);
    put(static_cast<std::uint32_t>(channels * 2), 2);
    put(16, 2);
    out.write("data", 4);
    put(data, 4);
    for (int i = 0; i < frames * channels; ++i) {
        // Integer division gives the frame, so all its channels match: in stereo, samples 6 and 7
        // are both frame 3.
        auto sample =
            tone ? static_cast<std::int16_t>(2000 * std::sin((i / channels) * 0.125)) : std::int16_t{0};
        put(static_cast<std::uint16_t>(sample), 2);
    }
}

}  // namespace test
