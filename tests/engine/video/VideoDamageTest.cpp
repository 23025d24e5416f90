/*
 * Feeds damaged video files through loading and decoding, and checks that each ends in frames or
 * in an error. The tests overwrite one file, damaged.webm, with cut, altered or hand-built bytes,
 * clearing the clip cache after each write. The first test then decodes what is left and the
 * second expects the load to be refused. The first test runs the decoder about twice per byte of
 * each clip, so its cost grows quickly with clip size.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoDecoder.h"
#include "tests/engine/video/VideoFixture.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<char>;

class VideoDamageTest : public test::video::VideoTest {
  protected:
    static Bytes Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const Bytes& bytes) {
        std::ofstream(m_dir / "video/damaged.webm", std::ios::binary).write(bytes.data(), std::ssize(bytes));
        // The path is the same for each variant, so a cached clip would hide the new bytes from
        // the next load.
        VideoClip::ClearCache();
    }
    // Loads video/damaged.webm and decodes all its frames. Every failure is a line naming the file; the
    // frames decoded are returned (-1 when it did not load).
    int LoadAndDecode(std::string* error) {
        LogCapture quiet;
        auto clip = VideoClip::Load("video/damaged.webm", error);
        if (!clip) {
            EXPECT_EQ(error->rfind("video/damaged.webm: ", 0), 0u) << *error;
            return -1;
        }
        EXPECT_GT(clip->length, 0);
        VideoDecoder decoder;
        // Four bytes per pixel: a 64x36 clip needs 9216.
        std::vector<std::uint8_t> pixels(static_cast<size_t>(clip->width * clip->height * 4));
        // A clip that loads but does not open gives 0, not -1. The caller still counts it as
        // failed, because the error is set.
        if (!decoder.Open(clip->fullPath, clip->width, clip->height, error)) {
            EXPECT_FALSE(error->empty());
            return 0;
        }
        int frames = 0;
        while (decoder.DecodeNext(error)) {
            decoder.WriteBottomUp(pixels.data());
            // The good clips have 5 frames, so damage must not make the decoder give more than
            // that.
            EXPECT_LE(++frames, 5);
        }
        EXPECT_TRUE(frames > 0 || !error->empty()) << "a clip that loads shows a frame or says why not";
        return frames;
    }
};

TEST_F(VideoDamageTest, CutOrGarbledFilesGiveAnErrorNamingThemOrPlayWhatIsLeft) {
    for (const char* name : {"colors.webm", "piped.webm", "colors.mp4"}) {
        SCOPED_TRACE(name);
        const Bytes good = Read(m_dir / "video" / name);
        ASSERT_GT(good.size(), 500u);
        int cutPlayed = 0, garbledFailed = 0;
        for (size_t n = 0; n < good.size(); ++n) {
            SCOPED_TRACE("cut at " + std::to_string(n));
            // Starts at n = 0, so the empty file is tried too; the whole file is not.
            Write(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)));
            std::string error;
            if (LoadAndDecode(&error) > 0) ++cutPlayed;
        }
        for (size_t n = 0; n < good.size(); ++n) {
            SCOPED_TRACE("byte " + std::to_string(n) + " garbled");
            Bytes bad = good;
            // XOR with a non-zero value changes the byte whatever it was, so no pass tests the
            // good file by accident.
            bad[n] = static_cast<char>(bad[n] ^ 0x5a);
            Write(bad);
            std::string error;
            // Damage may show at loading (-1) or later, as an error after some frames; both count.
            if (LoadAndDecode(&error) < 0 || !error.empty()) ++garbledFailed;
        }
        EXPECT_GT(cutPlayed, 0) << "a file cut after its first frames still plays them";
        EXPECT_GT(garbledFailed, 0);
    }
}

TEST_F(VideoDamageTest, SizesBeyondTheBoundsAreRefusedBeforeAnythingIsRead) {
    // An EBML header and a segment of unknown size, then the tracks.
    auto webm = [](std::initializer_list<int> tail) {
        // Character literals are used because a value such as 0xdf in braces would be a narrowing
        // error where char is signed. The bytes added below are cast one by one instead.
        Bytes b = {'\x1a', '\x45', '\xdf', '\xa3', '\x84', '\x42', '\x82', '\x81', 'w'};
        for (int c : {0x18, 0x53, 0x80, 0x67, 0x01, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff})
            b.push_back(char(c));
        for (int c : tail) b.push_back(static_cast<char>(c));
        return b;
    };
    struct Case {
        const char* name;
        Bytes bytes;
        const char* why;
    };
    // The messages quote numbers from the bytes: 0x40000000 is 1073741824 and 0xffff is 65535. The
    // first file ends right after its size, so the answer must come from the size and not from
    // running out of data.
    const Case cases[] = {
        {"a track list of 1 GiB", webm({0x16, 0x54, 0xae, 0x6b, 0x08, 0x40, 0x00, 0x00, 0x00}),
         "broken video file (an element of 1073741824 bytes)"},
        {"frames of 65535 x 65535",
         webm({0x16, 0x54, 0xae, 0x6b, 0x99, 0xae, 0x97, 0xd7, 0x81, 0x01, 0x83, 0x81, 0x01, 0x86, 0x85,
               'V',  '_',  'V',  'P',  '8',  0xe0, 0x88, 0xb0, 0x82, 0xff, 0xff, 0xba, 0x82, 0xff, 0xff}),
         "broken video file (frames of 65535x65535 are too big)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.bytes);
        std::string error;
        EXPECT_EQ(VideoClip::Load("video/damaged.webm", &error), nullptr);
        EXPECT_EQ(error, std::string("video/damaged.webm: ") + c.why);
    }
}

}  // namespace
}  // namespace engine
