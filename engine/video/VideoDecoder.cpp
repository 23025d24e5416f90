#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libswscale/swscale.h>
}

#include <cstring>
#include <vector>

namespace engine {
namespace {
std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}
}  // namespace

struct VideoDecoder::State {
    std::string path;
    int width = 0, height = 0;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* current = nullptr;
    AVFrame* next = nullptr;
    SwsContext* sws = nullptr;
    int stream = -1;
    AVRational base{0, 1};
    std::int64_t origin = AV_NOPTS_VALUE;  // the stream's first timestamp, shown at second 0
    double frameStep = 1.0 / 30;           // for frames without a timestamp
    double nextTime = 0, lastTime = 0;
    bool hasCurrent = false;
    // The converter writes whole blocks of pixels, so it gets padded rows of its own.
    std::vector<std::uint8_t> rgba;
    int stride = 0;

    ~State() {
        sws_freeContext(sws);
        av_frame_free(&current);
        av_frame_free(&next);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::isOpen() const { return m_state != nullptr; }

void VideoDecoder::Close() { m_state.reset(); }

bool VideoDecoder::Open(const std::string& fullPath, int width, int height, std::string* error) {
    Close();
    av_log_set_level(AV_LOG_QUIET);  // failures come back as our own error text
    auto s = std::make_unique<State>();
    s->path = fullPath;
    s->width = width;
    s->height = height;
    auto fail = [&](const std::string& what, int code) {
        if (error) *error = what + (code ? " (" + AvError(code) + ")" : "");
        return false;
    };
    if (width <= 0 || height <= 0) return fail("no frame size", 0);
    if (int r = avformat_open_input(&s->format, fullPath.c_str(), nullptr, nullptr); r < 0)
        return fail("cannot open the file", r);
    if (int r = avformat_find_stream_info(s->format, nullptr); r < 0) return fail("broken video file", r);
    const AVCodec* decoder = nullptr;
    s->stream = av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (s->stream < 0 || !decoder) return fail("no decodable video stream", s->stream < 0 ? s->stream : 0);
    AVStream* st = s->format->streams[s->stream];
    s->base = st->time_base;
    s->origin = st->start_time;
    AVRational rate = av_guess_frame_rate(s->format, st, nullptr);
    if (rate.num > 0 && rate.den > 0) s->frameStep = av_q2d(av_inv_q(rate));
    s->codec = avcodec_alloc_context3(decoder);
    if (!s->codec) return fail("out of memory", 0);
    if (int r = avcodec_parameters_to_context(s->codec, st->codecpar); r < 0)
        return fail("bad stream parameters", r);
    if (int r = avcodec_open2(s->codec, decoder, nullptr); r < 0) return fail("cannot open the decoder", r);
    s->packet = av_packet_alloc();
    s->current = av_frame_alloc();
    s->next = av_frame_alloc();
    if (!s->packet || !s->current || !s->next) return fail("out of memory", 0);
    s->stride = ((width + 15) / 16) * 16 * 4;
    s->rgba.resize(static_cast<size_t>(s->stride) * static_cast<size_t>(height) + 64);
    s->lastTime = -s->frameStep;
    m_state = std::move(s);
    return true;
}

bool VideoDecoder::DecodeNext(std::string* error) {
    if (error) error->clear();
    State* s = m_state.get();
    if (!s) return false;
    auto fail = [&](const char* what, int code) {
        if (error) *error = std::string(what) + " (" + AvError(code) + ")";
        return false;
    };
    for (;;) {
        int r = avcodec_receive_frame(s->codec, s->next);
        if (r == 0) break;
        if (r == AVERROR_EOF) return false;
        if (r != AVERROR(EAGAIN)) return fail("cannot decode a frame", r);
        r = av_read_frame(s->format, s->packet);
        if (r < 0) {
            // A file cut short ends where its data ends; other read failures are errors.
            if (r != AVERROR_EOF && !(s->format->pb && avio_feof(s->format->pb)))
                return fail("cannot read the file", r);
            avcodec_send_packet(s->codec, nullptr);  // drain the frames the decoder still holds
            continue;
        }
        if (s->packet->stream_index == s->stream) r = avcodec_send_packet(s->codec, s->packet);
        av_packet_unref(s->packet);
        if (r < 0 && r != AVERROR_EOF) return fail("cannot decode a frame", r);
    }
    std::int64_t at = s->next->best_effort_timestamp;
    if (at == AV_NOPTS_VALUE) {
        s->nextTime = s->lastTime + s->frameStep;
    } else {
        if (s->origin == AV_NOPTS_VALUE) s->origin = at;
        s->nextTime = static_cast<double>(at - s->origin) * s->base.num / s->base.den;
    }
    s->lastTime = s->nextTime;
    return true;
}

double VideoDecoder::nextTime() const { return m_state ? m_state->nextTime : 0; }

void VideoDecoder::TakeNext() {
    State* s = m_state.get();
    if (!s || !s->next->buf[0]) return;
    av_frame_unref(s->current);
    av_frame_move_ref(s->current, s->next);
    s->hasCurrent = true;
}

void VideoDecoder::WriteBottomUp(std::uint8_t* pixels) {
    State* s = m_state.get();
    if (!s || !s->hasCurrent) return;
    AVFrame* f = s->current;
    s->sws =
        sws_getCachedContext(s->sws, f->width, f->height, static_cast<AVPixelFormat>(f->format), s->width,
                             s->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s->sws) return;
    std::uint8_t* planes[4] = {s->rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {s->stride, 0, 0, 0};
    sws_scale(s->sws, f->data, f->linesize, 0, f->height, planes, strides);
    const size_t row = static_cast<size_t>(s->width) * 4;
    for (int y = 0; y < s->height; ++y)
        std::memcpy(pixels + static_cast<size_t>(s->height - 1 - y) * row,
                    s->rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(s->stride), row);
}

bool VideoDecoder::Rewind(std::string* error) {
    State* s = m_state.get();
    if (!s) return false;
    std::int64_t start = s->origin != AV_NOPTS_VALUE ? s->origin : 0;
    if (av_seek_frame(s->format, s->stream, start, AVSEEK_FLAG_BACKWARD) < 0) {
        // Some files cannot seek (no index): open them anew.
        std::string path = s->path;
        return Open(path, s->width, s->height, error);
    }
    avcodec_flush_buffers(s->codec);
    av_frame_unref(s->next);
    s->lastTime = -s->frameStep;
    return true;
}

}  // namespace engine
