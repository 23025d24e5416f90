#pragma once
// Decodes the frames of one video file in order and converts them to RGBA; the VideoPlayer's worker.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class VideoDecoder {
  public:
    /// A decoder with no file open.
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    /// Opens the best video stream of a file; converted frames are `width` × `height`. False with `*error`
    /// set (naming no path: the caller knows it).
    bool Open(const std::string& fullPath, int width, int height, std::string* error);
    /// Frees the file, the decoder and the buffers.
    void Close();
    /// Whether a file is open.
    bool isOpen() const;

    /// Seconds from the start of the stream at which the frame after the current one is shown, read from
    /// the container without decoding; false at the end of the stream.
    bool NextTime(double* time) const;
    /// Decodes the frame after the current one, which becomes the current one. False at the end of the
    /// stream (`*error` empty) or on a read or decode failure (`*error` set).
    bool DecodeNext(std::string* error);

    /// Converts the current frame into `pixels`: width × height RGBA, bottom row first (a Texture2D's
    /// layout). Nothing is written before the first DecodeNext. The frame is the codec's own picture, so
    /// converting it costs no copy; the next DecodeNext replaces it.
    void WriteBottomUp(std::uint8_t* pixels);

    /// Back to before the first frame (opening the file anew when it cannot seek); false with `*error`
    /// set when that fails.
    bool Rewind(std::string* error);

  private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace engine
