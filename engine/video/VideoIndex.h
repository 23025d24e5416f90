#pragma once
// What a video file's container says: the video stream's facts and where each of its frames lies. The
// clip and the decoder read a file through this, so both see the same frames and the same errors.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ByteSource;

/// The compressed video formats the decoder knows.
enum class VideoCodec { Vp8, Vp9 };

/// The compressed sound formats the player knows.
enum class SoundCodec { None, Vorbis, Opus };

/// How the picture's YUV samples map to RGB.
enum class YuvMatrix { Bt601, Bt709 };

/// One compressed frame in the file.
struct VideoPacket {
    std::uint64_t offset = 0;
    std::uint32_t size = 0;
    /// Seconds from the stream's first frame.
    double time = 0;
};

struct VideoIndex {
    /// Why a file cannot be read; each gives its own line in the clip's error.
    enum class Failure {
        None,
        CannotOpen,     // the file system refused it
        NotVideo,       // neither WebM nor MP4
        NoVideoStream,  // a media file with no picture (a sound file, an audio-only WebM)
        NoDecoder,      // a picture in a format other than VP8 or VP9
        Broken,         // the container's structure is damaged or beyond the bounds below
    };

    VideoCodec codec = VideoCodec::Vp8;
    int width = 0;
    int height = 0;
    YuvMatrix matrix = YuvMatrix::Bt601;
    /// Luma 0..255 rather than 16..235.
    bool fullRange = false;
    /// Seconds the headers give for the whole stream; 0 when they do not say.
    double duration = 0;
    /// Seconds each frame lasts as the headers declare it; 0 when they do not.
    double frameStep = 0;
    /// The frames in decoding order, those cut off by the end of the file left out.
    std::vector<VideoPacket> packets;
    /// The largest packet, so one buffer serves every read.
    std::uint32_t largestPacket = 0;

    /// The first sound track, when the file has one in a format the player knows.
    struct Sound {
        SoundCodec codec = SoundCodec::None;
        /// The container's name of a track in another format ("A_AAC"); empty when there is none.
        std::string otherCodec;
        int rate = 0;
        int channels = 0;
        /// The codec's set-up data (Vorbis: its three headers; Opus: its identification header).
        std::vector<std::uint8_t> setup;
        std::vector<VideoPacket> packets;
    } sound;

    /// Frames per second: as declared, else from the frames' spacing; 0 when neither says.
    double FrameRate() const;
    /// Seconds from the first frame's start to the last one's end: the headers' duration, else counted
    /// from the frames.
    double Length() const;
};

/// Limits on what a file may ask of the reader, so a damaged or hostile file costs bounded memory.
struct VideoLimits {
    static constexpr int kMaxSide = 4096;
    static constexpr std::uint32_t kMaxPacket = 16u << 20;
    static constexpr std::size_t kMaxPackets = 1u << 18;  // 2.4 hours at 30 frames a second
};

/// Reads the container of `fullPath` into `*index`. On failure returns the reason, with `*detail` a short
/// text for the error line (the system's message, or what is broken).
VideoIndex::Failure ReadVideoIndex(const std::string& fullPath, VideoIndex* index, std::string* detail);

/// The same from an open file or from bytes in memory (the fuzz harness feeds it).
VideoIndex::Failure ReadVideoIndex(const ByteSource& source, VideoIndex* index, std::string* detail);

}  // namespace engine
