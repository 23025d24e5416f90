#include "engine/video/VideoClip.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
}

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "engine/data/AssetCache.h"

namespace engine {
namespace {
std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

double Seconds(std::int64_t ticks, AVRational base) {
    return static_cast<double>(ticks) * base.num / base.den;
}

// Seconds from the first packet's start to the last one's end, for files whose headers do not say (a
// stream written to a pipe). 0 when the stream has no packets.
double CountLength(AVFormatContext* format, int stream, double frameRate) {
    AVPacket* packet = av_packet_alloc();
    if (!packet) return 0;
    const AVRational base = format->streams[stream]->time_base;
    const auto frameTicks = frameRate > 0
                                ? static_cast<std::int64_t>(std::llround(base.den / (frameRate * base.num)))
                                : std::int64_t{0};
    std::int64_t first = std::numeric_limits<std::int64_t>::max(),
                 last = std::numeric_limits<std::int64_t>::min();
    while (av_read_frame(format, packet) >= 0) {
        std::int64_t at = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        if (packet->stream_index == stream && at != AV_NOPTS_VALUE) {
            first = std::min(first, at);
            last = std::max(last, at + (packet->duration > 0 ? packet->duration : frameTicks));
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return last > first ? Seconds(last - first, base) : 0;
}

std::shared_ptr<VideoClip> Probe(const std::string& path, const std::filesystem::path& full,
                                 std::string& why) {
    AVFormatContext* format = nullptr;
    if (int r = avformat_open_input(&format, full.c_str(), nullptr, nullptr); r < 0) {
        why = path + ": not a readable video file (" + AvError(r) + ")";
        return nullptr;
    }
    struct Closer {
        AVFormatContext*& f;
        ~Closer() { avformat_close_input(&f); }
    } closer{format};
    if (int r = avformat_find_stream_info(format, nullptr); r < 0) {
        why = path + ": broken video file (" + AvError(r) + ")";
        return nullptr;
    }
    const AVCodec* codec = nullptr;
    int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream < 0) {
        why = path + (stream == AVERROR_DECODER_NOT_FOUND ? ": no decoder for its video stream"
                                                          : ": no video stream");
        return nullptr;
    }
    AVStream* st = format->streams[stream];
    if (st->codecpar->width <= 0 || st->codecpar->height <= 0) {
        why = path + ": broken video file (no frame size)";
        return nullptr;
    }
    auto clip = std::make_shared<VideoClip>();
    clip->name = full.stem().string();
    clip->path = path;
    clip->fullPath = full.string();
    clip->width = st->codecpar->width;
    clip->height = st->codecpar->height;
    AVRational rate = av_guess_frame_rate(format, st, nullptr);
    if (rate.num > 0 && rate.den > 0) clip->frameRate = static_cast<float>(av_q2d(rate));
    double length = 0;
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
        length = Seconds(st->duration, st->time_base);
    else if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
        length = Seconds(format->duration, AV_TIME_BASE_Q);
    else
        length = CountLength(format, stream, clip->frameRate);
    if (length <= 0) {
        why = path + ": broken video file (no frames)";
        return nullptr;
    }
    clip->length = static_cast<float>(length);
    return clip;
}
}  // namespace

std::shared_ptr<VideoClip> VideoClip::Load(const std::string& contentPath, std::string* error) {
    av_log_set_level(AV_LOG_QUIET);  // failures are reported as our own lines, naming the content path
    return AssetCache<VideoClip>::Load(
        contentPath, error,
        [&](const std::filesystem::path& full, std::string& why) { return Probe(contentPath, full, why); });
}

void VideoClip::ClearCache() { AssetCache<VideoClip>::Clear(); }

}  // namespace engine
