/*
 * Decodes the Vorbis or Opus track of a video to 16-bit samples and hands it out as an AudioClip
 * backed by a temporary WAV file. SoundOf looks in a table shared by the whole process, then reads
 * the container, has DecodeSound pick the codec's routine, writes the WAV and records the result.
 * Both codec routines pull packets through ForEachPacket and stop once they have the wanted number
 * of frames. ClearSounds, or the end of the process, empties the table and deletes the files.
 * Nothing locks the table, so calls that use it must not overlap.
 */
#include "engine/video/VideoSound.h"

#include <ogg/ogg.h>
#include <opus/opus.h>
#include <vorbis/codec.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/video/ByteSource.h"
#include "engine/video/VideoClip.h"

namespace engine {
namespace {
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Clamping comes before scaling because decoded Vorbis may go beyond full scale: 1.2 would become
// 39320, which 16 bits cannot hold, and gives 32767 instead.
std::int16_t ToSample(float v) {
    return static_cast<std::int16_t>(std::lrint(std::clamp(v, -1.f, 1.f) * 32767.f));
}

// Reads each packet of the track into `buffer` and hands it to `take`, until it returns false.
template <class Take>
void ForEachPacket(const ByteSource& source, const VideoIndex::Sound& sound,
                   std::vector<std::uint8_t>& buffer, Take&& take) {
    for (const VideoPacket& p : sound.packets) {
        // The buffer grows and never shrinks, so it may be longer than the packet; `take` must go
        // by the size it is given.
        if (buffer.size() < p.size) buffer.resize(p.size);
        // A failed read ends the walk without an error, so the callers keep what was decoded up to
        // there.
        if (!source.ReadAt(p.offset, p.size, buffer.data())) return;
        if (!take(buffer.data(), p.size)) return;
    }
}

// Vorbis: the set-up holds three headers in Xiph lacing (a count, then the first two sizes in runs of 255).
bool Vorbis(const ByteSource& source, const VideoIndex::Sound& sound, double seconds, DecodedSound* out,
            std::string* error) {
    const std::vector<std::uint8_t>& s = sound.setup;
    // The count byte is one less than the number of headers, so three headers give 2.
    if (s.empty() || s[0] != 2) return Fail(error, "Vorbis set-up without its three headers");
    std::size_t at = 1, sizes[3] = {};
    // A size is the sum of its bytes up to and including the first one below 255: 255, 255, 90
    // means 600. The third size is not stored; it is whatever remains after the first two.
    for (int i = 0; i < 2; ++i) {
        while (at < s.size() && s[at] == 255) sizes[i] += 255, ++at;
        if (at >= s.size()) return Fail(error, "a damaged Vorbis set-up");
        sizes[i] += s[at++];
    }
    if (sizes[0] + sizes[1] > s.size() - at) return Fail(error, "a damaged Vorbis set-up");
    sizes[2] = s.size() - at - sizes[0] - sizes[1];

    // Frees the libvorbis state on every return. The flags keep the destructor from clearing a
    // block or DSP state that was never set up, and the order runs backwards because the block
    // refers to the DSP state and that to the info.
    struct Codec {
        vorbis_info info;
        vorbis_comment comment;
        vorbis_dsp_state dsp{};
        vorbis_block block{};
        bool dspOpen = false, blockOpen = false;
        Codec() {
            vorbis_info_init(&info);
            vorbis_comment_init(&comment);
        }
        ~Codec() {
            if (blockOpen) vorbis_block_clear(&block);
            if (dspOpen) vorbis_dsp_clear(&dsp);
            vorbis_comment_clear(&comment);
            vorbis_info_clear(&info);
        }
    } v;
    for (int i = 0; i < 3; ++i) {
        ogg_packet op{};
        op.packet = const_cast<unsigned char*>(s.data() + at);
        op.bytes = static_cast<long>(sizes[i]);
        // libvorbis takes the identification header only from a packet marked as the beginning of
        // the stream.
        op.b_o_s = i == 0;
        op.packetno = i;
        if (vorbis_synthesis_headerin(&v.info, &v.comment, &op) != 0)
            return Fail(error, "a damaged Vorbis header");
        at += sizes[i];
    }
    if (v.info.channels < 1 || v.info.channels > 2)
        return Fail(error, "Vorbis sound of more than two channels");
    if (v.info.rate < 1000 || v.info.rate > 192000) return Fail(error, "Vorbis sound at an odd rate");
    // The cap on frames per channel, rounded up: 2.5 seconds at 44100 Hz give 110250.
    const auto maxFrames = static_cast<std::size_t>(std::ceil(seconds * static_cast<double>(v.info.rate)));
    if (vorbis_synthesis_init(&v.dsp, &v.info) != 0) return Fail(error, "a damaged Vorbis header");
    v.dspOpen = true;
    if (vorbis_block_init(&v.dsp, &v.block) != 0) return Fail(error, "out of memory");
    v.blockOpen = true;
    out->rate = static_cast<int>(v.info.rate);
    out->channels = v.info.channels;
    std::vector<std::uint8_t> buffer;
    // The three headers were packets 0 to 2, so sound starts at 3.
    ogg_int64_t number = 3;
    ForEachPacket(source, sound, buffer, [&](std::uint8_t* data, std::uint32_t size) {
        ogg_packet op{};
        op.packet = data;
        op.bytes = static_cast<long>(size);
        op.packetno = number++;
        // A packet that does not decode is passed over and the next one is tried. The first good
        // one yields no samples yet, since Vorbis overlaps each block with the one before.
        if (vorbis_synthesis(&v.block, &op) == 0) vorbis_synthesis_blockin(&v.dsp, &v.block);
        float** pcm = nullptr;
        for (int n; (n = vorbis_synthesis_pcmout(&v.dsp, &pcm)) > 0;) {
            // Cannot wrap below zero, because no more than `room` frames are ever added.
            const auto room = maxFrames - static_cast<std::size_t>(out->frames());
            const int take = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(n), room));
            for (int i = 0; i < take; ++i)
                for (int c = 0; c < out->channels; ++c) out->samples.push_back(ToSample(pcm[c][i]));
            // Marks all n frames as consumed, even those beyond the cap; without this call pcmout
            // would offer the same frames again and the loop would not end.
            vorbis_synthesis_read(&v.dsp, n);
            if (take < n) return false;
        }
        return true;
    });
    return true;
}

// Opus: the set-up is the identification header ("OpusHead", version, channels, pre-skip, ...); the sound
// is decoded at 48 kHz and the pre-skip left out.
bool Opus(const ByteSource& source, const VideoIndex::Sound& sound, double seconds, DecodedSound* out,
          std::string* error) {
    const std::vector<std::uint8_t>& s = sound.setup;
    if (s.size() < 19 || std::string(s.begin(), s.begin() + 8) != "OpusHead")
        return Fail(error, "Opus set-up without its identification header");
    const int channels = s[9];
    // Byte 18 is the channel mapping family; 0 means one plain mono or stereo stream, which is
    // what opus_decoder_create handles.
    if (channels < 1 || channels > 2 || s[18] != 0)
        return Fail(error, "Opus sound of more than two channels");
    // Low byte first, in frames at 48 kHz: bytes 56 and 1 give 56 + 256 = 312.
    int preSkip = s[10] | s[11] << 8;
    int status = 0;
    std::unique_ptr<OpusDecoder, void (*)(OpusDecoder*)> decoder(
        opus_decoder_create(48000, channels, &status), opus_decoder_destroy);
    if (!decoder || status != OPUS_OK) return Fail(error, "cannot start the Opus decoder");
    out->rate = 48000;
    out->channels = channels;
    const auto maxFrames = static_cast<std::size_t>(std::ceil(seconds * 48000));
    std::vector<std::uint8_t> buffer;
    std::vector<std::int16_t> frame(static_cast<std::size_t>(5760 * channels));  // 120 ms, the longest packet
    ForEachPacket(source, sound, buffer, [&](std::uint8_t* data, std::uint32_t size) {
        const int n = opus_decode(decoder.get(), data, static_cast<opus_int32>(size), frame.data(), 5760, 0);
        if (n <= 0) return true;  // a damaged packet is left out
        // The pre-skip may span several packets. With 312 left and a packet of 960 frames, 312 are
        // dropped and 648 kept, and later packets lose nothing.
        const int skip = std::min(n, preSkip);
        preSkip -= skip;
        const auto room = maxFrames - static_cast<std::size_t>(out->frames());
        const auto take = std::min<std::size_t>(static_cast<std::size_t>(n - skip), room);
        const auto first = frame.begin() + skip * channels;
        out->samples.insert(out->samples.end(), first, first + static_cast<std::ptrdiff_t>(take) * channels);
        return take == static_cast<std::size_t>(n - skip);
    });
    return true;
}
// 16-bit PCM WAV of `sound`.
bool WriteWav(const std::filesystem::path& file, const DecodedSound& sound) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Writes the low byte first, as WAV requires, whatever the machine's own order.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const auto data = static_cast<std::uint32_t>(sound.samples.size() * 2);
    const auto channels = static_cast<std::uint32_t>(sound.channels),
               rate = static_cast<std::uint32_t>(sound.rate);
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8 of the
    // data chunk's head, then the samples.
    put(36 + data, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2);  // PCM
    put(channels, 2);
    put(rate, 4);
    put(rate * channels * 2, 4);
    put(channels * 2, 2);
    put(16, 2);
    out.write("data", 4);
    put(data, 4);
    for (std::int16_t v : sound.samples) put(static_cast<std::uint16_t>(v), 2);
    return static_cast<bool>(out);
}

// The folder of this run's decoded sound tracks, and the tracks by the video file they came from.
struct Sounds {
    std::filesystem::path folder;
    std::map<std::string, std::shared_ptr<AudioClip>> byVideo;
    int made = 0;
    ~Sounds() { Clear(); }
    // Leaves `made` as it is, so file names do not repeat within a run. The error code keeps a
    // failed removal from throwing, which matters in the destructor.
    void Clear() {
        byVideo.clear();
        if (!folder.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
        folder.clear();
    }
};
Sounds& AllSounds() {
    static Sounds sounds;
    return sounds;
}
}  // namespace

std::shared_ptr<AudioClip> SoundOf(const VideoClip& clip, std::string* error) {
    if (error) error->clear();
    Sounds& all = AllSounds();
    // A null entry is a hit too: the video has no playable sound, and the caller gets null with an
    // empty error, so the reason is given once.
    if (auto it = all.byVideo.find(clip.fullPath); it != all.byVideo.end()) return it->second;
    FileSource file;
    VideoIndex index;
    std::string detail;
    if (!file.Open(clip.fullPath) || ReadVideoIndex(file, &index, &detail) != VideoIndex::Failure::None)
        return nullptr;  // the picture's decoder says what is wrong with the file
    std::shared_ptr<AudioClip> sound;
    // A track in an unknown format also goes to DecodeSound, which fails with its name, such as
    // "sound in A_AAC".
    if (index.sound.codec != SoundCodec::None || !index.sound.otherCodec.empty()) {
        DecodedSound pcm;
        if (!DecodeSound(file, index, clip.length, &pcm, &detail)) {
            if (error) *error = detail;
            all.byVideo.emplace(clip.fullPath, nullptr);  // said once
            return nullptr;
        }
        if (pcm.frames() > 0) {
            std::error_code ec;
            // Made at the first track that needs it, with the process id keeping two running
            // programs apart. A failure here shows up when WriteWav cannot open its file.
            if (all.folder.empty()) {
                all.folder =
                    std::filesystem::temp_directory_path(ec) / ("meadow-sound-" + std::to_string(getpid()));
                std::filesystem::create_directories(all.folder, ec);
            }
            // A new name for each decoding: the audio output keeps what it decoded by file name.
            const auto wav = all.folder / (std::to_string(++all.made) + "-" + clip.name + ".wav");
            if (!WriteWav(wav, pcm)) {
                if (error) *error = "cannot write its sound to " + wav.string();
                // Not recorded in the table, so the next call tries again.
                return nullptr;
            }
            sound = std::make_shared<AudioClip>();
            sound->name = clip.name;
            sound->path = clip.path;
            // The clip's file is the WAV, while `path` still names the video.
            sound->fullPath = wav.string();
            sound->frequency = pcm.rate;
            sound->channels = pcm.channels;
            sound->samples = pcm.frames();
            sound->length = static_cast<float>(static_cast<double>(pcm.frames()) / pcm.rate);
        }
    }
    all.byVideo.emplace(clip.fullPath, sound);
    return sound;
}

void ClearSounds() { AllSounds().Clear(); }

bool DecodeSound(const ByteSource& source, const VideoIndex& index, double seconds, DecodedSound* out,
                 std::string* error) {
    *out = DecodedSound{};
    const VideoIndex::Sound& sound = index.sound;
    // A negative length becomes 0, which yields no frames.
    const double limit = std::clamp(seconds, 0.0, kMaxSoundSeconds);
    switch (sound.codec) {
        case SoundCodec::Vorbis:
            return Vorbis(source, sound, limit, out, error);
        case SoundCodec::Opus:
            return Opus(source, sound, limit, out, error);
        case SoundCodec::None:
            break;
    }
    return Fail(error, sound.otherCodec.empty() ? "no sound track" : "sound in " + sound.otherCodec);
}

}  // namespace engine
