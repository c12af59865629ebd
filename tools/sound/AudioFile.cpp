/*
 * Writes mono float samples to disk, either as 16-bit WAV or as Ogg Vorbis. Both writers open the
 * target through OpenForWriting, which creates missing folders, and both check the stream once at
 * the end and throw if a write failed. WAV is a fixed header followed by the converted samples,
 * while Ogg passes the samples in chunks through the Vorbis encoder and writes out pages as they
 * fill.
 */
#include "AudioFile.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace soundtool {
namespace {

// Writes the low bytes of v, lowest first, whatever the host's byte order. PutLE(out, 0x1234, 2)
// gives 34 12.
void PutLE(std::ofstream& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(char((v >> (8 * i)) & 0xFF));
}

std::ofstream OpenForWriting(const std::filesystem::path& path)
{
    // A bare file name has an empty parent, and there is then no folder to create.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    return out;
}

} // namespace

void WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate)
{
    auto out = OpenForWriting(path);
    // Two bytes per sample. The RIFF size below counts what follows it, 36 header bytes plus the
    // data, so 3 samples give 6 and 42.
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    PutLE(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLE(out, 16, 4);
    PutLE(out, 1, 2); // PCM
    PutLE(out, 1, 2); // mono
    PutLE(out, std::uint32_t(sampleRate), 4);
    // Bytes per second, then bytes per frame, then bits per sample; with one 16-bit channel, 22050
    // Hz gives 44100, 2 and 16.
    PutLE(out, std::uint32_t(sampleRate * 2), 4);
    PutLE(out, 2, 2);
    PutLE(out, 16, 2);
    out.write("data", 4);
    PutLE(out, dataBytes, 4);
    // Samples must already lie within -1..1, as nothing here clamps them. Going through int16
    // keeps negatives in two's complement: -0.5 becomes -16384, stored as 00 C0.
    for (float s : samples)
        PutLE(out, std::uint32_t(std::uint16_t(std::int16_t(std::lround(s * 32767.0f)))), 2);
    if (!out)
        throw std::runtime_error("failed writing " + path.string());
}

void WriteOgg(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate, double quality)
{
    auto out = OpenForWriting(path);
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, sampleRate, float(quality)) != 0)
        throw std::runtime_error("the Vorbis encoder refused the settings");
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "quor sound tool");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // A fixed serial keeps the output identical from one render to the next.
    ogg_stream_init(&os, 0x51554F52);

    ogg_page og;
    ogg_packet op;
    // With flush set, a partly filled page is forced out too; without it, pages are written only
    // once libogg considers them full.
    auto writePages = [&](bool flush) {
        while (flush ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
            out.write(reinterpret_cast<const char*>(og.header), og.header_len);
            out.write(reinterpret_cast<const char*>(og.body), og.body_len);
        }
    };

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&vd, &vc, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headerComment);
    ogg_stream_packetin(&os, &headerCode);
    // Vorbis requires audio to begin on a fresh page, so the three header packets are flushed
    // before any samples go in.
    writePages(true);

    const size_t chunk = 4096;
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        // For 10000 samples the passes take 4096, 4096, 1808 and then 0. The empty pass is needed:
        // writing 0 samples tells the encoder that the input has ended. Empty input goes straight
        // to it.
        const size_t n = std::min(chunk, samples.size() - pos);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            for (size_t i = 0; i < n; ++i)
                buffer[0][i] = samples[pos + i];
            vorbis_analysis_wrote(&vd, int(n));
            pos += n;
        }
        // Drains the blocks that are ready before more samples are added; one chunk may yield
        // several blocks or none.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                writePages(false);
                if (ogg_page_eos(&og))
                    eos = true;
            }
        }
        if (n == 0)
            eos = true;
    }
    writePages(true);

    // Torn down in reverse order of setup, because the block refers to the DSP state and that in
    // turn refers to vi.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    if (!out)
        throw std::runtime_error("failed writing " + path.string());
}

} // namespace soundtool
