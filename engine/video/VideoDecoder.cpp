/*
 * Plays back the packet list of a VideoIndex through libvpx. Open reads the index and starts the
 * codec, DecodeNext feeds packets in file order until one yields a picture, and WriteBottomUp
 * converts that picture to RGBA. All of it lives in one State, which exists only while a file is
 * open. The current picture belongs to the codec, so it must be dropped before the codec decodes
 * again or is destroyed.
 */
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
struct VideoDecoder::State {
    std::string path;
    int width = 0, height = 0;
    VideoIndex index;
    FileSource file;
    vpx_codec_ctx_t codec{};
    bool codecOpen = false;
    // Sized once in Open to the index's largest packet, so each read in DecodeNext fits without
    // growing it.
    std::vector<std::uint8_t> packet;
    std::size_t nextPacket = 0;            // the packet DecodeNext reads
    // Null before the first picture, after a failed DecodeNext and at the end of the stream.
    const vpx_image_t* current = nullptr;  // the codec's picture of the current frame

    ~State() { CloseCodec(); }

    void CloseCodec() {
        // Only a context that vpx_codec_dec_init accepted is destroyed here; codecOpen keeps a
        // second call harmless.
        if (codecOpen) vpx_codec_destroy(&codec);
        codecOpen = false;
    }
    bool OpenCodec(std::string* error) {
        // Rewind calls this with a codec already running, which has to be released before its
        // context is initialised again.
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

// Open assigns m_state as its last step, so a non-null state means that the file, index and codec
// are all ready.
bool VideoDecoder::isOpen() const { return m_state != nullptr; }

void VideoDecoder::Close() { m_state.reset(); }

bool VideoDecoder::Open(const std::string& fullPath, int width, int height, std::string* error) {
    Close();
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    if (width <= 0 || height <= 0) return fail("no frame size");
    // Built aside and moved into m_state only on success. Any early return destroys it, which
    // closes the file and leaves the decoder closed.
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

// Looks only at the packet list, so it can be called between decodes without disturbing the codec
// or the current picture.
bool VideoDecoder::NextTime(double* time) const {
    const State* s = m_state.get();
    if (!s || s->nextPacket >= s->index.packets.size()) return false;
    *time = s->index.packets[s->nextPacket].time;
    return true;
}

bool VideoDecoder::DecodeNext(std::string* error) {
    if (error) error->clear();
    State* s = m_state.get();
    if (!s) return false;
    s->current = nullptr;  // the codec reuses its buffers
    // A packet may give no picture (a frame only kept for reference): read on until one does.
    while (s->nextPacket < s->index.packets.size()) {
        // The position moves on before the read, so a packet that fails is not tried again by the
        // next call.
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
        // A null iterator asks for the first picture that this packet produced.
        vpx_codec_iter_t iter = nullptr;
        const vpx_image_t* img = vpx_codec_get_frame(&s->codec, &iter);
        // No picture is not an error here; the codec has still taken in the packet, and later
        // frames may refer to it.
        if (!img) continue;
        // These four formats store one byte a sample and differ only in how the chroma planes are
        // subsampled, which the shifts in WriteBottomUp describe.
        if (img->fmt != VPX_IMG_FMT_I420 && img->fmt != VPX_IMG_FMT_I422 && img->fmt != VPX_IMG_FMT_I444 &&
            img->fmt != VPX_IMG_FMT_I440) {
            if (error) *error = "cannot decode a frame (pictures of more than 8 bits a sample)";
            return false;
        }
        s->current = img;
        return true;
    }
    // The packets ran out. The error was cleared on entry, which is how the caller tells the end
    // from a failure.
    return false;
}

void VideoDecoder::WriteBottomUp(std::uint8_t* pixels) {
    State* s = m_state.get();
    if (!s || !s->current) return;
    const vpx_image_t& img = *s->current;
    YuvPicture p;
    p.y = img.planes[VPX_PLANE_Y];
    p.u = img.planes[VPX_PLANE_U];
    p.v = img.planes[VPX_PLANE_V];
    // A stride may be larger than the visible width, because the codec can pad its rows.
    p.yStride = img.stride[VPX_PLANE_Y];
    p.uStride = img.stride[VPX_PLANE_U];
    p.vStride = img.stride[VPX_PLANE_V];
    p.width = static_cast<int>(img.d_w);
    p.height = static_cast<int>(img.d_h);
    // Each shift halves the chroma size in that direction: an I420 picture has 1 and 1, so 640x360
    // luma comes with 320x180 chroma.
    p.shiftX = static_cast<int>(img.x_chroma_shift);
    p.shiftY = static_cast<int>(img.y_chroma_shift);
    // BT.709 declared in the video data wins; otherwise the container's matrix is used. Full range
    // holds if either of them declares it.
    p.matrix = img.cs == VPX_CS_BT_709 ? YuvMatrix::Bt709 : s->index.matrix;
    p.fullRange = img.range == VPX_CR_FULL_RANGE || s->index.fullRange;
    YuvToRgbaBottomUp(p, pixels, s->width, s->height);
}

bool VideoDecoder::Rewind(std::string* error) {
    State* s = m_state.get();
    if (!s) return false;
    // The first frame is a key frame: a fresh decoder from there gives the same pictures again.
    s->nextPacket = 0;
    // Cleared before OpenCodec, which destroys the codec that owns the picture.
    s->current = nullptr;
    if (!s->OpenCodec(error)) {
        // A state without a codec must not stay open, or the next DecodeNext would use a destroyed
        // context.
        Close();
        return false;
    }
    return true;
}

}  // namespace engine
