/*
 * Finds where each frame of a WebM or MP4 file lies and when it is shown, without reading the
 * frames themselves. ReadVideoIndex picks the container from the first bytes. WebM goes through
 * libwebm, with WebmIndexer collecting packets as blocks are met; MP4 goes through Mp4Indexer,
 * which walks the boxes and combines the sample tables. Both fill the same VideoIndex, and
 * StartAtZero then shifts its times to begin at the first video frame. A file cut short keeps the
 * frames that are whole, while damaged structure is reported as Broken.
 */
#include "engine/video/VideoIndex.h"

#include <webm/callback.h>
#include <webm/reader.h>
#include <webm/status.h>
#include <webm/webm_parser.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/video/ByteSource.h"

namespace engine {
namespace {
using Failure = VideoIndex::Failure;

// Lets a caller set the detail text and return the failure in one statement; `detail` may be null.
Failure Fail(Failure why, std::string* detail, std::string text) {
    if (detail) *detail = std::move(text);
    return why;
}

// The frame size a container gave, into the index when it is one a decoder may be asked for.
Failure TakeFrameSize(std::uint64_t width, std::uint64_t height, VideoIndex& index, std::string* detail) {
    if (width == 0 || height == 0) return Fail(Failure::Broken, detail, "no frame size");
    // Compared while still 64 bits wide, so the casts to int below cannot cut a huge size down to
    // a plausible one.
    if (width > VideoLimits::kMaxSide || height > VideoLimits::kMaxSide)
        return Fail(Failure::Broken, detail,
                    "frames of " + std::to_string(width) + "x" + std::to_string(height) + " are too big");
    index.width = static_cast<int>(width);
    index.height = static_cast<int>(height);
    return Failure::None;
}

// ---- WebM (Matroska) -------------------------------------------------------------------------------

// The parser's view of a ByteSource: payloads it skips are never read.
class SourceReader : public webm::Reader {
  public:
    explicit SourceReader(const ByteSource& source) : m_source(source) {}
    webm::Status Read(std::size_t count, std::uint8_t* buffer, std::uint64_t* done) override {
        // m_at grows only by amounts limited here, so it never passes the source's size and the
        // subtraction cannot wrap. With 30 bytes left, a request for 100 yields 30 and kOkPartial.
        const std::uint64_t n = std::min<std::uint64_t>(count, m_source.size() - m_at);
        *done = 0;
        if (n == 0) return webm::Status(webm::Status::kEndOfFile);
        // A failed read is reported as the end of the file, so ReadWebm keeps the frames indexed
        // up to there.
        if (!m_source.ReadAt(m_at, static_cast<std::size_t>(n), buffer))
            return webm::Status(webm::Status::kEndOfFile);
        m_at += n;
        *done = n;
        return webm::Status(n == count ? webm::Status::kOkCompleted : webm::Status::kOkPartial);
    }
    webm::Status Skip(std::uint64_t count, std::uint64_t* done) override {
        const std::uint64_t n = std::min<std::uint64_t>(count, m_source.size() - m_at);
        // Skipping only moves the position; the source is not touched.
        m_at += n;
        *done = n;
        if (n == 0) return webm::Status(webm::Status::kEndOfFile);
        return webm::Status(n == count ? webm::Status::kOkCompleted : webm::Status::kOkPartial);
    }
    std::uint64_t Position() const override { return m_at; }

  private:
    const ByteSource& m_source;
    std::uint64_t m_at = 0;
};

// Our own stop codes (positive, so the parser never confuses them with its own).
constexpr std::int32_t kCutShort = 1;  // a frame runs past the end of the file: the stream ends before it
constexpr std::int32_t kTooBig = 2;
constexpr std::int32_t kTooMany = 3;

// Receives the parser's events in file order. Track entries choose the tracks, cluster and block
// events set the current time, and OnFrame stores one packet for each frame. Finish then checks
// what was gathered.
class WebmIndexer : public webm::Callback {
  public:
    WebmIndexer(VideoIndex& index, std::uint64_t fileSize) : m_index(index), m_fileSize(fileSize) {}

    webm::Status OnElementBegin(const webm::ElementMetadata& m, webm::Action* action) override {
        switch (m.id) {
            case webm::Id::kSegment:
            case webm::Id::kCluster:
                *action = webm::Action::kRead;
                return Ok();
            case webm::Id::kCues:  // frames are found by reading the clusters in order
            case webm::Id::kChapters:
            case webm::Id::kTags:
                *action = webm::Action::kSkip;
                return Ok();
            default:
                break;
        }
        // Segments, clusters and the skipped elements have returned above, so they may be larger
        // than a packet. Everything else of known size is limited, blocks included, which is what
        // lets OnFrame store a frame's size in 32 bits.
        if (m.size != webm::kUnknownElementSize && m.size > VideoLimits::kMaxPacket) {
            m_tooBig = m.size;
            return webm::Status(kTooBig);
        }
        *action = webm::Action::kRead;
        return Ok();
    }

    webm::Status OnInfo(const webm::ElementMetadata&, const webm::Info& info) override {
        m_scale = static_cast<double>(info.timecode_scale.value());
        // The duration is counted in ticks: 12000 ticks of 1,000,000 ns make 12 seconds. Without
        // one, m_duration stays 0 and Length counts from the packets.
        if (info.duration.is_present() && info.duration.value() > 0)
            m_duration = info.duration.value() * m_scale * 1e-9;
        return Ok();
    }

    webm::Status OnTrackEntry(const webm::ElementMetadata&, const webm::TrackEntry& track) override {
        const auto type = track.track_type.value();
        if (type == webm::TrackType::kAudio) {
            m_hasAudio = true;
            // Sound sets m_soundTrack only for a codec it knows, so a later audio track still gets
            // its chance after an unknown one.
            if (m_soundTrack == 0 && track.track_number.is_present()) Sound(track);
        }
        // The first numbered video track is kept and later ones are ignored; 0 stands for no track
        // chosen yet.
        if (type != webm::TrackType::kVideo || m_track != 0 || !track.track_number.is_present()) return Ok();
        m_track = track.track_number.value();
        m_codecId = track.codec_id.value();
        const webm::Video& v = track.video.value();
        m_width = v.pixel_width.value();
        m_height = v.pixel_height.value();
        // Given in nanoseconds: 40,000,000 becomes a step of 0.04 s, which FrameRate turns into
        // 25.
        if (track.default_duration.is_present())
            m_index.frameStep = static_cast<double>(track.default_duration.value()) * 1e-9;
        // Without colour information the index keeps its default matrix and range.
        if (v.colour.is_present()) {
            const webm::Colour& c = v.colour.value();
            if (c.matrix_coefficients.value() == webm::MatrixCoefficients::kBt709)
                m_index.matrix = YuvMatrix::Bt709;
            m_index.fullRange = c.range.value() == webm::Range::kFull;
        }
        return Ok();
    }

    webm::Status OnClusterBegin(const webm::ElementMetadata&, const webm::Cluster& cluster,
                                webm::Action* action) override {
        // Blocks carry times relative to their cluster, so this has to be set before the first of
        // them arrives. It is signed because a block's offset can be negative.
        m_cluster = static_cast<std::int64_t>(cluster.timecode.value());
        *action = webm::Action::kRead;
        return Ok();
    }

    webm::Status OnSimpleBlockBegin(const webm::ElementMetadata&, const webm::SimpleBlock& block,
                                    webm::Action* action) override {
        return BlockBegin(block, action);
    }
    webm::Status OnBlockBegin(const webm::ElementMetadata&, const webm::Block& block,
                              webm::Action* action) override {
        return BlockBegin(block, action);
    }

    webm::Status OnFrame(const webm::FrameMetadata& frame, webm::Reader* reader,
                         std::uint64_t* remaining) override {
        // Compared by subtraction, since position plus size could overflow on a damaged file.
        if (frame.position > m_fileSize || frame.size > m_fileSize - frame.position)
            return webm::Status(kCutShort);
        std::vector<VideoPacket>& list = m_blockIsSound ? m_index.sound.packets : m_index.packets;
        // The limit applies to the video list and the sound list separately.
        if (list.size() >= VideoLimits::kMaxPackets) return webm::Status(kTooMany);
        VideoPacket p;
        p.offset = frame.position;
        p.size = static_cast<std::uint32_t>(frame.size);  // below kMaxPacket: its block was
        // A cluster at 5000 ticks and a block at 40 give 5040 ticks, or 5.04 s at the default
        // scale. Frames that share a block get the same time.
        p.time = static_cast<double>(m_blockTime) * m_scale * 1e-9;
        list.push_back(p);
        // Sound packets count too, so a buffer of this size holds any packet of either list.
        m_index.largestPacket = std::max(m_index.largestPacket, p.size);
        // Only the position and size are kept; the payload is passed over.
        return Skip(reader, remaining);
    }

    // Fills in the index from what was found; the failure when the stream cannot be played.
    Failure Finish(std::string* detail) {
        if (m_track == 0)
            return Fail(Failure::NoVideoStream, detail, m_hasAudio ? "only sound" : "no tracks");
        // The codec is judged before the frame size, so an unsupported stream is reported as
        // NoDecoder even when its size is missing as well.
        if (m_codecId == "V_VP8")
            m_index.codec = VideoCodec::Vp8;
        else if (m_codecId == "V_VP9")
            m_index.codec = VideoCodec::Vp9;
        else
            return Fail(Failure::NoDecoder, detail, m_codecId.empty() ? "no codec named" : m_codecId);
        if (Failure f = TakeFrameSize(m_width, m_height, m_index, detail); f != Failure::None) return f;
        m_index.duration = m_duration;
        return Failure::None;
    }

    // Why parsing stopped early, for an error line; empty when it only met the end of the file.
    std::string StopReason(webm::Status status) const {
        if (status.code == kTooBig) return "an element of " + std::to_string(m_tooBig) + " bytes";
        if (status.code == kTooMany)
            return "more than " + std::to_string(VideoLimits::kMaxPackets) + " frames";
        // Reaching the end of the file is no parsing error, and neither is kCutShort. Both fall
        // through to the empty text, which ReadWebm takes as a normal end.
        if (status.is_parsing_error()) return "damaged structure (code " + std::to_string(status.code) + ")";
        return {};
    }

  private:
    static webm::Status Ok() { return webm::Status(webm::Status::kOkCompleted); }

    webm::Status BlockBegin(const webm::Block& block, webm::Action* action) {
        // The test against 0 keeps a block numbered 0 from matching a track that was never chosen.
        // OnFrame uses this flag to pick the list.
        m_blockIsSound = m_soundTrack != 0 && block.track_number == m_soundTrack;
        const bool ours = m_blockIsSound || (m_track != 0 && block.track_number == m_track);
        *action = ours ? webm::Action::kRead : webm::Action::kSkip;
        m_blockTime = m_cluster + block.timecode;
        return Ok();
    }

    // Records the sound track's codec and format. With an unknown codec it keeps only the name,
    // and the track's blocks are then skipped.
    void Sound(const webm::TrackEntry& track) {
        VideoIndex::Sound& sound = m_index.sound;
        const std::string& id = track.codec_id.value();
        sound.codec = id == "A_VORBIS" ? SoundCodec::Vorbis
                      : id == "A_OPUS" ? SoundCodec::Opus
                                       : SoundCodec::None;
        if (sound.codec == SoundCodec::None) {
            sound.otherCodec = id.empty() ? "an unnamed codec" : id;
            return;
        }
        m_soundTrack = track.track_number.value();
        const webm::Audio& a = track.audio.value();
        const double rate = a.sampling_frequency.value();
        // The range is tested before the cast, because converting an out-of-range double to int is
        // undefined. NaN fails both comparisons and also gives 0.
        sound.rate = rate >= 1 && rate <= 384000 ? static_cast<int>(rate) : 0;
        // Limited while still 64 bits wide, so a damaged count cannot wrap to a negative int.
        sound.channels = static_cast<int>(std::min<std::uint64_t>(a.channels.value(), 255));
        sound.setup = track.codec_private.value();
    }

    VideoIndex& m_index;
    std::uint64_t m_fileSize;
    std::uint64_t m_soundTrack = 0;
    bool m_blockIsSound = false;
    double m_scale = 1e6;  // nanoseconds per timecode tick
    double m_duration = 0;
    std::uint64_t m_track = 0;
    std::string m_codecId;
    // Kept as the container gave them; TakeFrameSize checks them in Finish.
    std::uint64_t m_width = 0, m_height = 0;
    bool m_hasAudio = false;
    // Both in ticks of m_scale; the block's time already includes its cluster's.
    std::int64_t m_cluster = 0, m_blockTime = 0;
    // The size of the element that stopped the parser, for StopReason.
    std::uint64_t m_tooBig = 0;
};

Failure ReadWebm(const ByteSource& source, VideoIndex* index, std::string* detail) {
    WebmIndexer indexer(*index, source.size());
    SourceReader reader(source);
    webm::WebmParser parser;
    // Runs through the whole source in one call, until the end or until a callback returns a
    // status that stops it.
    webm::Status status = parser.Feed(&indexer, &reader);
    std::string stop = indexer.StopReason(status);
    if (!stop.empty()) return Fail(Failure::Broken, detail, stop);
    // Anything else (the end of a file cut short, a frame cut off) ends the stream where its data ends.
    return indexer.Finish(detail);
}

// Times from the first frame on, never going back (a damaged timestamp shows with the frame before).
void StartAtZero(VideoIndex& index) {
    if (index.packets.empty()) return;
    // A copy, because the loop overwrites the first packet's time.
    const double origin = index.packets.front().time;
    // Sound is shifted by the video's origin, not its own, so the two stay in step; sound from
    // before the first frame gets time 0. Video times 2.00, 2.04, 1.50 and 2.12 become 0, 0.04,
    // 0.04 and 0.12.
    for (auto* list : {&index.packets, &index.sound.packets}) {
        double last = 0;
        for (VideoPacket& p : *list) last = p.time = std::max(last, p.time - origin);
    }
}

// ---- MP4 (ISO base media) ----------------------------------------------------------------------------

// A box's type and where its payload lies.
struct Box {
    std::uint32_t type = 0;
    // Offsets from the start of the source, with `end` one past the last byte. An `end` of 0 marks
    // a box that was not found, as no real box ends there.
    std::uint64_t at = 0, end = 0;
};

// Packs four characters in file order, so the result compares directly with a big-endian type
// field: "moov" gives 0x6d6f6f76. The casts to unsigned char prevent sign extension.
constexpr std::uint32_t Tag(const char (&t)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(t[0])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(t[1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(t[2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(t[3]));
}

// The reverse of Tag, for error lines; bytes that are not printable ASCII become '?'.
std::string TagText(std::uint32_t t) {
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((t >> shift) & 0xff);
        s += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return s;
}

// Big-endian numbers from a box's bytes; reads past the end give 0 and mark the reader bad.
class Bytes {
  public:
    bool Load(const ByteSource& source, std::uint64_t at, std::uint64_t count) {
        // Checked before the resize, so a damaged box size cannot ask for a huge allocation.
        if (count > kLimit || at > source.size() || count > source.size() - at) return false;
        m_data.resize(static_cast<std::size_t>(count));
        m_at = 0;
        m_bad = false;
        return source.ReadAt(at, m_data.size(), m_data.data());
    }
    std::uint64_t U(int bytes) {
        // Once bad, the reader stays bad until the next Load, so a caller can read several fields
        // in a row and test bad() once at the end.
        if (m_bad || m_data.size() - m_at < static_cast<std::size_t>(bytes)) {
            m_bad = true;
            return 0;
        }
        std::uint64_t v = 0;
        // The bytes 01 40 give 1 * 256 + 64 = 320. At most 8 bytes fit in the result.
        for (int i = 0; i < bytes; ++i) v = v << 8 | m_data[m_at++];
        return v;
    }
    void SkipBytes(std::size_t n) {
        if (m_data.size() - m_at < n)
            m_bad = true;
        else
            m_at += n;
    }
    bool bad() const { return m_bad; }

  private:
    // A sample table holds at most 12 bytes a frame; anything larger is not one we read.
    static constexpr std::uint64_t kLimit = 12 * VideoLimits::kMaxPackets + 64;
    std::vector<std::uint8_t> m_data;
    std::size_t m_at = 0;
    bool m_bad = false;
};

// Read finds the movie header, Track takes the first usable video track from it, and Samples turns
// that track's tables into packets. The first damage found is kept in m_error, which also stops
// any further box walk.
class Mp4Indexer {
  public:
    Mp4Indexer(const ByteSource& source, VideoIndex& index) : m_source(source), m_index(index) {}

    Failure Read(std::string* detail) {
        Box moov;
        bool found = false;
        // The top level is searched to its end if need be, as the movie header may come after the
        // media data.
        ForEach(0, m_source.size(), /*top=*/true, [&](const Box& b) {
            if (b.type == Tag("moov")) {
                moov = b;
                found = true;
            }
            return !found;
        });
        if (!m_error.empty()) return Fail(Failure::Broken, detail, m_error);
        if (!found) return Fail(Failure::Broken, detail, "no movie header");
        ForEach(moov.at, moov.end, false, [&](const Box& b) {
            if (b.type == Tag("trak") && !m_haveVideo) Track(b);
            // Stops at the first video track. m_hasSound may then miss later sound tracks, but it
            // is used only when no video was found and so every track was visited.
            return m_error.empty() && !m_haveVideo;
        });
        if (!m_error.empty()) return Fail(Failure::Broken, detail, m_error);
        if (!m_haveVideo)
            return Fail(Failure::NoVideoStream, detail, m_hasSound ? "only sound" : "no tracks");
        if (m_codec != Tag("vp08") && m_codec != Tag("vp09"))
            return Fail(Failure::NoDecoder, detail, TagText(m_codec));
        m_index.codec = m_codec == Tag("vp09") ? VideoCodec::Vp9 : VideoCodec::Vp8;
        if (Failure f = TakeFrameSize(m_width, m_height, m_index, detail); f != Failure::None) return f;
        // A zero timescale leaves the duration at 0 instead of dividing by it.
        if (m_timescale > 0) m_index.duration = static_cast<double>(m_duration) / m_timescale;
        return Samples(detail);
    }

  private:
    // Calls `visit` on each box in [at, end) until it returns false. A box running past its parent is
    // damage, except at the top level, where the file may simply have been cut short.
    template <class Visit>
    void ForEach(std::uint64_t at, std::uint64_t end, bool top, Visit&& visit) {
        // A box header takes at least 8 bytes, so a shorter remainder ends the walk without an
        // error.
        while (at < end && end - at >= 8 && m_error.empty()) {
            Bytes head;
            // Up to 16 bytes cover both header forms. If fewer are left, reading the long size
            // marks `head` bad, which is caught below.
            if (!head.Load(m_source, at, std::min<std::uint64_t>(16, end - at))) return;
            std::uint64_t size = head.U(4);
            Box b;
            b.type = static_cast<std::uint32_t>(head.U(4));
            std::uint64_t header = 8;
            // A size of 1 means that a 64-bit size follows the type, and 0 means that the box
            // reaches the end of its parent.
            if (size == 1) {
                size = head.U(8);
                header = 16;
            } else if (size == 0) {
                size = end - at;
            }
            // A size smaller than the header would keep the walk from moving forward properly. A
            // box at 100 with size 24 passes, has its payload from 108 to 124, and the next one
            // starts at 124.
            if (head.bad() || size < header || size > end - at) {
                if (!top) m_error = "a damaged " + TagText(b.type) + " box";
                return;
            }
            b.at = at + header;
            b.end = at + size;
            if (!visit(b)) return;
            at = b.end;
        }
    }

    // Gathers the track's handler, timescale and sample table first, since these boxes may come in
    // any order, and commits them to the members only for a video track.
    void Track(const Box& trak) {
        std::uint32_t handler = 0;
        Box stbl;
        std::uint64_t timescale = 0, duration = 0;
        ForEach(trak.at, trak.end, false, [&](const Box& b) {
            if (b.type != Tag("mdia")) return true;
            ForEach(b.at, b.end, false, [&](const Box& m) {
                Bytes d;
                if (m.type == Tag("mdhd") &&
                    d.Load(m_source, m.at, std::min<std::uint64_t>(m.end - m.at, 64))) {
                    // Version 1 stores the creation and modification times and the duration in 8
                    // bytes each, version 0 in 4. The skip passes the flags and the two times, so
                    // in version 0 the timescale is read at byte 12.
                    const bool wide = d.U(1) == 1;
                    d.SkipBytes(3 + (wide ? 16 : 8));
                    timescale = d.U(4);
                    duration = d.U(wide ? 8 : 4);
                } else if (m.type == Tag("hdlr") &&
                           d.Load(m_source, m.at, std::min<std::uint64_t>(m.end - m.at, 64))) {
                    d.SkipBytes(8);
                    handler = static_cast<std::uint32_t>(d.U(4));
                } else if (m.type == Tag("minf")) {
                    ForEach(m.at, m.end, false, [&](const Box& n) {
                        if (n.type == Tag("stbl")) stbl = n;
                        return true;
                    });
                }
                return true;
            });
            return true;
        });
        if (handler == Tag("soun")) m_hasSound = true;
        // Leaving m_haveVideo false makes Read go on to the next track, unless m_error has stopped
        // it.
        if (handler != Tag("vide") || stbl.end == 0 || !m_error.empty()) return;
        m_haveVideo = true;
        m_timescale = timescale;
        m_duration = duration;
        m_stbl = stbl;
        ForEach(stbl.at, stbl.end, false, [&](const Box& b) {
            Bytes d;
            // Only the first sample entry is read: its type names the codec, and the frame size
            // follows at a fixed distance.
            if (b.type == Tag("stsd") && d.Load(m_source, b.at, std::min<std::uint64_t>(b.end - b.at, 64))) {
                d.SkipBytes(8 + 4);  // version, flags, entry count, the first entry's size
                m_codec = static_cast<std::uint32_t>(d.U(4));
                d.SkipBytes(6 + 2 + 16);  // reserved, data reference, pre-defined
                m_width = d.U(2);
                m_height = d.U(2);
            }
            return true;
        });
    }

    // Loads table `type` of the sample table into `d`, read up to its entries; `*count` is the number
    // after the version and flags (the entry count, or stsz's shared size). False when it is missing.
    bool Table(std::uint32_t type, Bytes& d, std::uint64_t* count) {
        bool found = false;
        ForEach(m_stbl.at, m_stbl.end, false, [&](const Box& b) {
            if (b.type != type) return true;
            // The whole table is loaded at once, so Samples can step through several tables side
            // by side.
            found = d.Load(m_source, b.at, b.end - b.at);
            if (!found) m_error = "a " + TagText(type) + " table too big";
            return false;
        });
        if (!found) return false;
        // Passes the version and flags.
        d.SkipBytes(4);
        *count = d.U(4);
        return !d.bad();
    }

    // Where each frame lies and when it is decoded, from the sizes (stsz), the decoding times (stts),
    // the chunks' offsets (stco, co64) and how many frames each chunk holds (stsc).
    Failure Samples(std::string* detail) {
        Bytes stsz, stts, stsc, stco;
        std::uint64_t shared = 0, times = 0, runs = 0, chunks = 0;
        const bool haveSizes = Table(Tag("stsz"), stsz, &shared);  // a size for all, or 0 and one each
        // In stsz the frame count follows the shared size. If the table is missing, the empty
        // reader gives 0 here and haveSizes reports it below.
        const std::uint64_t count = stsz.U(4);
        const bool haveTimes = Table(Tag("stts"), stts, &times);
        const bool haveRuns = Table(Tag("stsc"), stsc, &runs);
        bool wide = false;
        bool haveChunks = Table(Tag("stco"), stco, &chunks);
        // co64 holds the same list as stco with 8-byte offsets, so both use one reader and `wide`
        // selects the width of an entry.
        if (!haveChunks) haveChunks = wide = Table(Tag("co64"), stco, &chunks);
        // Tested first because it names the damaged box, where the next check could only call the
        // table incomplete.
        if (!m_error.empty()) return Fail(Failure::Broken, detail, m_error);
        if (!haveSizes || !haveTimes || !haveRuns || !haveChunks || stsz.bad())
            return Fail(Failure::Broken, detail, "an incomplete sample table");
        // With a shared size there are no per-frame entries to bound the count, so it is limited
        // here before the loop.
        if (count > VideoLimits::kMaxPackets)
            return Fail(Failure::Broken, detail,
                        "more than " + std::to_string(VideoLimits::kMaxPackets) + " frames");
        std::uint64_t timesLeft = 0, delta = 0, tick = 0;
        std::uint64_t chunk = 0, perChunk = 0, inChunk = 0, offset = 0, nextRunAt = 0;
        // Each run holds a first chunk, frames per chunk and a description, and lasts until the
        // next run's first chunk. That start is read ahead: with runs (1, 3) and (5, 2), chunks 1
        // to 4 hold 3 frames each and chunk 5 onwards holds 2.
        auto readRunStart = [&] {
            nextRunAt = runs > 0 ? stsc.U(4) : 0;  // the first chunk of the next run; 0: no more runs
            if (runs > 0) --runs;
        };
        readRunStart();
        for (std::uint64_t i = 0; i < count; ++i) {
            // A loop, because a chunk may hold no frames. The chunk count bounds it.
            while (inChunk == 0) {
                if (chunk >= chunks) return Fail(Failure::Broken, detail, "frames beyond the last chunk");
                // Chunks are numbered from 1 in stsc, so the count goes up before it is compared
                // with a run's start.
                ++chunk;
                while (nextRunAt != 0 && chunk >= nextRunAt) {
                    perChunk = stsc.U(4);
                    stsc.U(4);  // the sample description
                    readRunStart();
                }
                offset = stco.U(wide ? 8 : 4);
                inChunk = perChunk;
                if (stsc.bad() || stco.bad()) return Fail(Failure::Broken, detail, "a damaged chunk table");
            }
            // Each entry is a number of frames and the ticks between them, and entries for no
            // frames are passed over. When the entries run out, the last delta goes on for the
            // remaining frames.
            while (timesLeft == 0 && times > 0) {
                --times;
                timesLeft = stts.U(4);
                delta = stts.U(4);
            }
            const std::uint64_t size = shared ? shared : stsz.U(4);
            if (stsz.bad() || stts.bad()) return Fail(Failure::Broken, detail, "a damaged sample table");
            // Checked before the size is narrowed to 32 bits below.
            if (size > VideoLimits::kMaxPacket)
                return Fail(Failure::Broken, detail, "a frame of " + std::to_string(size) + " bytes");
            // Frames before this one stay in the index, as with a WebM file that was cut.
            if (offset > m_source.size() || size > m_source.size() - offset) break;  // the file was cut short
            VideoPacket p;
            p.offset = offset;
            p.size = static_cast<std::uint32_t>(size);
            // The time is taken before the delta is added, so the first frame is at 0. With a
            // timescale of 12800 and deltas of 512, the third frame has tick 1024 and time 0.08.
            p.time = m_timescale ? static_cast<double>(tick) / static_cast<double>(m_timescale) : 0;
            m_index.packets.push_back(p);
            m_index.largestPacket = std::max(m_index.largestPacket, p.size);
            // Frames in a chunk lie back to back, so the next one starts where this one ends.
            offset += size;
            --inChunk;
            if (timesLeft) --timesLeft;
            tick += delta;
        }
        return Failure::None;
    }

    const ByteSource& m_source;
    VideoIndex& m_index;
    std::string m_error;
    bool m_haveVideo = false, m_hasSound = false;
    std::uint32_t m_codec = 0;
    std::uint64_t m_width = 0, m_height = 0, m_timescale = 0, m_duration = 0;
    Box m_stbl;
};

// ---- Which container ---------------------------------------------------------------------------------

bool Starts(const std::uint8_t* head, std::size_t n, std::size_t at, const char* magic) {
    const std::size_t len = std::strlen(magic);
    // The length is tested first, so a file shorter than the signature is never compared past its
    // bytes.
    return n >= at + len && std::memcmp(head + at, magic, len) == 0;
}

}  // namespace

VideoIndex::Failure ReadVideoIndex(const ByteSource& source, VideoIndex* index, std::string* detail) {
    *index = VideoIndex{};
    std::uint8_t head[12] = {};
    // Twelve bytes reach the end of the furthest signature tested, "WAVE" at offset 8. Shorter
    // files are still examined with the bytes they have.
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof head, source.size()));
    if (n == 0) return Fail(Failure::NotVideo, detail, "Invalid data: the file is empty");
    if (!source.ReadAt(0, n, head)) return Fail(Failure::CannotOpen, detail, std::strerror(EIO));
    if (Starts(head, n, 0, "\x1a\x45\xdf\xa3")) {
        Failure why = ReadWebm(source, index, detail);
        StartAtZero(*index);
        return why;
    }
    // An MP4 file starts with a box, whose type comes after the 4-byte size, hence the offset 4.
    if (Starts(head, n, 4, "ftyp") || Starts(head, n, 4, "moov") || Starts(head, n, 4, "mdat") ||
        Starts(head, n, 4, "free")) {
        Failure why = Mp4Indexer(source, *index).Read(detail);
        StartAtZero(*index);
        return why;
    }
    // Known sound formats are reported as NoVideoStream, which tells the user more than an
    // unreadable file would.
    if (Starts(head, n, 0, "OggS") || Starts(head, n, 0, "fLaC") || Starts(head, n, 0, "ID3") ||
        (Starts(head, n, 0, "RIFF") && Starts(head, n, 8, "WAVE")))
        return Fail(Failure::NoVideoStream, detail, "a sound file");
    return Fail(Failure::NotVideo, detail, "Invalid data: neither WebM nor MP4");
}

double VideoIndex::FrameRate() const {
    if (frameStep > 0) return 1.0 / frameStep;
    if (packets.size() < 2) return 0;
    const double span = packets.back().time - packets.front().time;
    return span > 0 ? static_cast<double>(packets.size() - 1) / span : 0;
}

double VideoIndex::Length() const {
    if (duration > 0) return duration;
    if (packets.empty()) return 0;
    const double rate = FrameRate();
    // The last packet's time is when its frame starts, so one frame's duration is added: packets
    // at 0, 0.04 and 0.08 make 0.12 s. With no known rate nothing is added.
    return packets.back().time - packets.front().time + (rate > 0 ? 1.0 / rate : 0);
}

// The file is open only while it is indexed; the index holds offsets, so a reader of the packets
// needs its own source for the same file.
VideoIndex::Failure ReadVideoIndex(const std::string& fullPath, VideoIndex* index, std::string* detail) {
    FileSource file;
    if (!file.Open(fullPath)) return Fail(Failure::CannotOpen, detail, std::strerror(errno));
    return ReadVideoIndex(file, index, detail);
}

}  // namespace engine
