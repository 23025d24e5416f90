#pragma once
// A video asset: the facts of one video file in the content folder (the player decodes fullPath).
#include <memory>
#include <string>

namespace engine {

class VideoClip {
  public:
    /// Reads the container and stream headers of a content file (WebM or MP4 holding VP8 or VP9).
    /// A missing, escaping or broken file, or one without a decodable video stream, gives nullptr and sets
    /// `*error` to a line naming the path (logged instead when `error` is null).
    static std::shared_ptr<VideoClip> Load(const std::string& contentPath, std::string* error);
    /// Forgets loaded clips (the end of a run, or a test that rewrites files).
    static void ClearCache();

    /// The file's stem ("intro" for "video/intro.webm").
    std::string name;
    /// The content-relative path it was loaded from.
    std::string path;
    /// Where the file is on disk.
    std::string fullPath;
    /// Seconds from the first frame's start to the last frame's end: from the stream's or the container's
    /// duration, else counted from the packets.
    float length = 0;
    /// Frame size in pixels.
    int width = 0;
    int height = 0;
    /// Frames per second, as the stream declares it or as its frames are spaced.
    float frameRate = 0;
};

}  // namespace engine
