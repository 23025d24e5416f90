#include "engine/video/VideoDecoder.h"

#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/video/ByteSource.h"
#include "engine/video/VideoIndex.h"
#include "engine/video/YuvToRgba.h"

namespace engine {
namespace {
// A decoded picture kept in planes of our own: the codec reuses its buffers on the next decode, and the
// player decodes one frame ahead of the one it shows.
struct Picture {
    std::vector<std::uint8_t> y, u, v;
    YuvPicture view;

    void CopyFrom(const vpx_image_t& img, YuvMatrix matrix, bool fullRange) {
        const int cw =
            (static_cast<int>(img.d_w) + static_cast<int>(img.x_chroma_shift)) >> img.x_chroma_shift;
        const int ch =
            (static_cast<int>(img.d_h) + static_cast<int>(img.y_chroma_shift)) >> img.y_chroma_shift;
        const int w = static_cast<int>(img.d_w), h = static_cast<int>(img.d_h);
        Plane(y, img.planes[VPX_PLANE_Y], img.stride[VPX_PLANE_Y], w, h);
        Plane(u, img.planes[VPX_PLANE_U], img.stride[VPX_PLANE_U], cw, ch);
        Plane(v, img.planes[VPX_PLANE_V], img.stride[VPX_PLANE_V], cw, ch);
        view = YuvPicture{y.data(),
                          u.data(),
                          v.data(),
                          w,
                          cw,
                          cw,
                          w,
                          h,
                          static_cast<int>(img.x_chroma_shift),
                          static_cast<int>(img.y_chroma_shift),
                          img.cs == VPX_CS_BT_709 ? YuvMatrix::Bt709 : matrix,
                          img.range == VPX_CR_FULL_RANGE || fullRange};
    }

  private:
    static void Plane(std::vector<std::uint8_t>& to, const unsigned char* from, int stride, int w, int h) {
        const auto need = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        if (to.size() < need) to.resize(need);  // the first frame of a size; later ones reuse it
        for (int r = 0; r < h; ++r)
            std::memcpy(to.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(w),
                        from + static_cast<std::ptrdiff_t>(r) * stride, static_cast<std::size_t>(w));
    }
};
}  // namespace

struct VideoDecoder::State {
    std::string path;
    int width = 0, height = 0;
    VideoIndex index;
    FileSource file;
    vpx_codec_ctx_t codec{};
    bool codecOpen = false;
    std::vector<std::uint8_t> packet;
    std::size_t nextPacket = 0;  // the packet DecodeNext reads
    Picture pictures[2];
    int current = 0;  // pictures[current] is shown, the other one is the look-ahead
    double nextTime = 0;
    bool hasNext = false, hasCurrent = false;

    ~State() { CloseCodec(); }

    void CloseCodec() {
        if (codecOpen) vpx_codec_destroy(&codec);
        codecOpen = false;
    }
    bool OpenCodec(std::string* error) {
        CloseCodec();
        vpx_codec_dec_cfg_t cfg{};
        cfg.threads = 1;
        cfg.w = static_cast<unsigned>(index.width);
        cfg.h = static_cast<unsigned>(index.height);
        vpx_codec_iface_t* iface = index.codec == VideoCodec::Vp9 ? vpx_codec_vp9_dx() : vpx_codec_vp8_dx();
        if (vpx_codec_dec_init(&codec, iface, &cfg, 0) != VPX_CODEC_OK) {
            if (error) *error = std::string("cannot open the decoder (") + vpx_codec_error(&codec) + ")";
            return false;
        }
        codecOpen = true;
        return true;
    }
};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::isOpen() const { return m_state != nullptr; }

void VideoDecoder::Close() { m_state.reset(); }

bool VideoDecoder::Open(const std::string& fullPath, int width, int height, std::string* error) {
    Close();
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    if (width <= 0 || height <= 0) return fail("no frame size");
    auto s = std::make_unique<State>();
    s->path = fullPath;
    s->width = width;
    s->height = height;
    if (!s->file.Open(fullPath))
        return fail(std::string("cannot open the file (") + std::strerror(errno) + ")");
    std::string detail;
    switch (ReadVideoIndex(s->file, &s->index, &detail)) {
        case VideoIndex::Failure::None:
            break;
        case VideoIndex::Failure::CannotOpen:
        case VideoIndex::Failure::NotVideo:
            return fail("cannot open the file (" + detail + ")");
        case VideoIndex::Failure::NoVideoStream:
        case VideoIndex::Failure::NoDecoder:
            return fail("no decodable video stream (" + detail + ")");
        case VideoIndex::Failure::Broken:
            return fail("broken video file (" + detail + ")");
    }
    if (!s->OpenCodec(error)) return false;
    s->packet.resize(s->index.largestPacket);
    m_state = std::move(s);
    return true;
}

bool VideoDecoder::DecodeNext(std::string* error) {
    if (error) error->clear();
    State* s = m_state.get();
    if (!s) return false;
    // A packet may give no picture (a frame only kept for reference): read on until one does.
    while (s->nextPacket < s->index.packets.size()) {
        const VideoPacket& p = s->index.packets[s->nextPacket++];
        if (!s->file.ReadAt(p.offset, p.size, s->packet.data())) {
            if (error)
                *error = "cannot read the file (" + std::string(std::strerror(errno ? errno : EIO)) + ")";
            return false;
        }
        if (vpx_codec_decode(&s->codec, s->packet.data(), p.size, nullptr, 0) != VPX_CODEC_OK) {
            if (error) {
                const char* detail = vpx_codec_error_detail(&s->codec);
                *error = std::string("cannot decode a frame (") + vpx_codec_error(&s->codec) +
                         (detail ? std::string(": ") + detail : std::string()) + ")";
            }
            return false;
        }
        vpx_codec_iter_t iter = nullptr;
        const vpx_image_t* img = vpx_codec_get_frame(&s->codec, &iter);
        if (!img) continue;
        if (img->fmt != VPX_IMG_FMT_I420 && img->fmt != VPX_IMG_FMT_I422 && img->fmt != VPX_IMG_FMT_I444 &&
            img->fmt != VPX_IMG_FMT_I440) {
            if (error) *error = "cannot decode a frame (pictures of more than 8 bits a sample)";
            return false;
        }
        s->pictures[1 - s->current].CopyFrom(*img, s->index.matrix, s->index.fullRange);
        s->nextTime = p.time;
        s->hasNext = true;
        return true;
    }
    return false;
}

double VideoDecoder::nextTime() const { return m_state ? m_state->nextTime : 0; }

void VideoDecoder::TakeNext() {
    State* s = m_state.get();
    if (!s || !s->hasNext) return;
    s->current = 1 - s->current;
    s->hasNext = false;
    s->hasCurrent = true;
}

void VideoDecoder::WriteBottomUp(std::uint8_t* pixels) {
    State* s = m_state.get();
    if (!s || !s->hasCurrent) return;
    YuvToRgbaBottomUp(s->pictures[s->current].view, pixels, s->width, s->height);
}

bool VideoDecoder::Rewind(std::string* error) {
    State* s = m_state.get();
    if (!s) return false;
    // The first frame is a key frame: a fresh decoder from there gives the same pictures again.
    s->nextPacket = 0;
    s->hasNext = false;
    if (!s->OpenCodec(error)) {
        Close();
        return false;
    }
    return true;
}

}  // namespace engine
