// Sound durations from headers: RIFF/WAVE chunks, MPEG audio frame headers (with the Xing/Info
// and VBRI frames left out), and the last Ogg page's granule position.
#include "platform/media/sound_format.h"

#include <algorithm>
#include <cstring>

namespace plat::media {
namespace {

// Builds the value byte by byte, so p needs no alignment and the host's byte order does not
// matter: 44 AC 00 00 (hex) gives 44100. The caller makes sure that four bytes are readable.
std::uint32_t le32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) {
  return std::uint16_t(p[0] | p[1] << 8);
}
std::uint64_t le64(const std::uint8_t* p) {
  return std::uint64_t(le32(p)) | std::uint64_t(le32(p + 4)) << 32;
}

// [ WAV ]

bool probeWav(const std::uint8_t* d, std::size_t n, SoundInfo& info, std::string& error) {
  // The first chunk follows the 12 bytes of RIFF, size and WAVE, which probeSound has already
  // found present.
  std::size_t pos = 12;
  bool haveFmt = false;
  std::uint16_t format = 0, channels = 0, blockAlign = 0;
  std::uint32_t rate = 0, byteRate = 0, factFrames = 0;
  bool haveFact = false;
  // A whole 8-byte chunk header must fit, which also keeps the unsigned subtraction for avail from
  // wrapping.
  while (pos + 8 <= n) {
    const std::uint8_t* c = d + pos;
    std::uint32_t size = le32(c + 4);
    std::size_t avail = n - pos - 8;
    if (std::memcmp(c, "fmt ", 4) == 0) {
      if (size < 16 || avail < 16) break;
      format = le16(c + 8);
      channels = le16(c + 10);
      rate = le32(c + 12);
      byteRate = le32(c + 16);
      blockAlign = le16(c + 20);
      // 0xFFFE marks the extensible layout, where the real encoding code is the first two bytes of
      // the sub-format GUID, 24 bytes into the chunk body.
      if (format == 0xFFFE && size >= 40 && avail >= 40) format = le16(c + 8 + 24);  // sub-format
      haveFmt = true;
    } else if (std::memcmp(c, "fact", 4) == 0) {
      if (size >= 4 && avail >= 4) factFrames = le32(c + 8), haveFact = true;
    } else if (std::memcmp(c, "data", 4) == 0) {
      if (!haveFmt) {
        error = "WAV data before its format";
        return false;
      }
      if (channels == 0 || rate == 0 || blockAlign == 0) {
        error = "WAV format with zero channels, rate or block size";
        return false;
      }
      // A truncated file (or a streaming size of 0xFFFFFFFF) counts what is actually there.
      std::uint64_t bytes = size < avail ? size : avail;
      double frames;
      // PCM (1) and float (3) have a fixed frame size, and the integer division drops a partial
      // last frame: 176400 bytes at 4 per frame are 44100 frames, 1000 ms at 44100 Hz. Other
      // encodings take the exact count from the fact chunk if one came before the data, else an
      // estimate from the average byte rate.
      if (format == 1 || format == 3)
        frames = double(bytes / blockAlign);
      else if (haveFact)
        frames = factFrames;
      else if (byteRate > 0)
        frames = double(bytes) * rate / byteRate;
      else {
        error = "WAV of an unknown encoding without a sample count";
        return false;
      }
      info.format = SoundFormat::Wav;
      info.sampleRate = int(rate);
      info.channels = channels;
      info.lengthMs = frames * 1000.0 / rate;
      return true;
    }
    // Chunks are padded to even sizes: at pos 12 a size of 17 leads to 12 + 8 + 17 + 1 = 38. The
    // sum is 64-bit so that a huge size field cannot wrap where size_t has 32 bits and send the
    // walk backwards.
    std::uint64_t next = std::uint64_t(pos) + 8 + size + (size & 1);
    if (next > n) break;
    pos = static_cast<std::size_t>(next);
  }
  error = haveFmt ? "WAV without audio data" : "WAV without a format chunk";
  return false;
}

// [ MP3 ]

struct MpegFrame {
  int version = 0;  // 1 = MPEG-1, 2 = MPEG-2, 25 = MPEG-2.5
  int layer = 0;
  int bitrate = 0;  // kbit/s
  int rate = 0;
  int channels = 0;
  bool crc = false;
  std::size_t length = 0;
  int samples = 0;
};

// Reads four bytes at p, which the caller must have checked. On false, f may be left as it was, so
// its fields count only after true.
bool parseMpegHeader(const std::uint8_t* p, MpegFrame& f) {
  if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
  int v = (p[1] >> 3) & 3, l = (p[1] >> 1) & 3;
  int bi = (p[2] >> 4) & 15, si = (p[2] >> 2) & 3, pad = (p[2] >> 1) & 1;
  // Reserved version, layer and rate codes, the free-format bitrate (0) and the forbidden one (15)
  // are refused; this also keeps the table indexes below in range.
  if (v == 1 || l == 0 || bi == 0 || bi == 15 || si == 3) return false;
  static const int kBitrates[2][3][15] = {
      {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
       {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
       {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
      {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
  static const int kRates[3] = {44100, 48000, 32000};
  f.version = v == 3 ? 1 : v == 2 ? 2 : 25;
  f.layer = 4 - l;
  f.bitrate = kBitrates[f.version == 1 ? 0 : 1][f.layer - 1][bi];
  // MPEG-2 halves the MPEG-1 rates and MPEG-2.5 quarters them: 44100 becomes 22050 or 11025.
  f.rate = kRates[si] / (f.version == 1 ? 1 : f.version == 2 ? 2 : 4);
  f.channels = ((p[3] >> 6) & 3) == 3 ? 1 : 2;
  f.crc = (p[1] & 1) == 0;
  if (f.layer == 1) {
    f.samples = 384;
    f.length = std::size_t((12 * f.bitrate * 1000 / f.rate + pad) * 4);
  } else {
    f.samples = (f.layer == 3 && f.version != 1) ? 576 : 1152;
    // For MPEG-1 Layer III at 128 kbit/s and 44100 Hz this is 144 * 128000 / 44100 = 417 bytes, or
    // 418 with padding.
    f.length = std::size_t(f.samples / 8 * f.bitrate * 1000 / f.rate + pad);
  }
  // A length of at least the header's own size means that the scan in probeMp3 moves forward on
  // every accepted frame.
  return f.length >= 4;
}

std::uint32_t be32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Whether the frame at p is a Xing/Info or VBRI header frame (no audio of its own). For an
// encoder tag after the Xing fields, `trim` gets the encoder's delay plus padding in samples,
// which gapless decoders leave out.
bool isInfoFrame(const std::uint8_t* p, const MpegFrame& f, std::size_t avail, int& trim) {
  trim = 0;
  if (f.layer != 3) return false;
  std::size_t limit = std::min(avail, f.length);
  // The Xing fields start right after the Layer III side information, whose size depends on
  // version and channel count; for MPEG-1 stereo without CRC, off is 4 + 32 = 36.
  std::size_t side = f.version == 1 ? (f.channels == 1 ? 17 : 32) : (f.channels == 1 ? 9 : 17);
  std::size_t off = 4 + (f.crc ? 2 : 0) + side;
  if (off + 8 <= limit &&
      (std::memcmp(p + off, "Xing", 4) == 0 || std::memcmp(p + off, "Info", 4) == 0)) {
    std::uint32_t flags = be32(p + off + 4);
    // Each flag bit announces an optional field (frame count, byte count, 100-byte seek table,
    // quality), so the encoder tag moves with them: with all four set it starts at off + 120.
    std::size_t tag = off + 8 + ((flags & 1) ? 4 : 0) + ((flags & 2) ? 4 : 0) +
                      ((flags & 4) ? 100 : 0) + ((flags & 8) ? 4 : 0);
    if (tag + 24 <= limit &&
        (std::memcmp(p + tag, "LAME", 4) == 0 || std::memcmp(p + tag, "Lavc", 4) == 0 ||
         std::memcmp(p + tag, "Lavf", 4) == 0)) {
      const std::uint8_t* dp = p + tag + 21;
      // Delay and padding are 12 bits each, packed in three bytes: 24 04 B0 (hex) gives 576 and
      // 1200, so trim is 1776.
      int delay = dp[0] << 4 | dp[1] >> 4;
      int padding = (dp[1] & 0x0F) << 8 | dp[2];
      trim = delay + padding;
    }
    return true;
  }
  return 36 + 4 <= limit && std::memcmp(p + 36, "VBRI", 4) == 0;
}

bool probeMp3(const std::uint8_t* d, std::size_t n, SoundInfo& info, std::string& error) {
  std::size_t pos = 0;
  // ID3v2 tags (there may be more than one) sit before the audio.
  while (pos + 10 <= n && std::memcmp(d + pos, "ID3", 3) == 0) {
    const std::uint8_t* h = d + pos;
    // Tag sizes use seven bits per byte, so a set top bit means that this is no valid tag header.
    if ((h[6] | h[7] | h[8] | h[9]) & 0x80) break;
    std::size_t size =
        std::size_t(h[6]) << 21 | std::size_t(h[7]) << 14 | std::size_t(h[8]) << 7 | h[9];
    // The stored size leaves out the 10-byte header and the optional 10-byte footer. A size beyond
    // the data ends the loop, and the scan below then finds no frames.
    pos += 10 + size + ((h[5] & 0x10) ? 10 : 0);
  }
  std::size_t end = n;
  if (n >= 128 && std::memcmp(d + n - 128, "TAG", 3) == 0) end = n - 128;  // ID3v1 at the end

  double samples = 0;
  int rate = 0, channels = 0;
  long frames = 0;
  int trim = 0;
  MpegFrame f;
  while (pos + 4 <= end) {
    // On a mismatch the scan moves one byte at a time, so it finds the next frame after junk
    // between frames.
    if (!parseMpegHeader(d + pos, f) || (frames > 0 && f.rate != rate)) {
      ++pos;
      continue;
    }
    std::size_t next = pos + f.length;
    if (next > end) {
      if (frames > 0) break;  // a cut-off last frame holds no whole audio
      // Before the first accepted frame, a length past the end is taken for a chance match and the
      // search goes on.
      ++pos;
      continue;
    }
    // The first header counts only when a second one (or the end) follows it: random bytes
    // rarely pass that test, and later frames must keep the stream's rate.
    if (frames == 0 && next != end) {
      MpegFrame g;
      if (next + 4 > end || !parseMpegHeader(d + next, g) || g.rate != f.rate) {
        ++pos;
        continue;
      }
    }
    if (frames == 0) rate = f.rate, channels = f.channels;
    // The info test runs for the first frame only, because frames goes up even when its samples
    // are left out. Later frames therefore never reset trim.
    if (!(frames == 0 && isInfoFrame(d + pos, f, end - pos, trim))) samples += f.samples;
    ++frames;
    pos = next;
  }
  if (samples <= 0 || rate == 0) {
    error = "no MPEG audio frames";
    return false;
  }
  // A trim that would use up the whole sound is ignored, so the length stays above zero.
  if (trim > 0 && trim < samples) samples -= trim;
  info.format = SoundFormat::Mp3;
  info.sampleRate = rate;
  info.channels = channels;
  info.lengthMs = samples * 1000.0 / rate;
  return true;
}

// [ Ogg ]

bool probeOgg(const std::uint8_t* d, std::size_t n, SoundInfo& info, std::string& error) {
  std::size_t pos = 0;
  bool first = true;
  std::uint32_t serial = 0;
  int rate = 0, channels = 0;
  std::uint64_t preSkip = 0, lastGranule = 0;
  bool haveGranule = false;
  SoundFormat format = SoundFormat::Unknown;
  while (pos + 27 <= n && std::memcmp(d + pos, "OggS", 4) == 0) {
    const std::uint8_t* h = d + pos;
    std::size_t segs = h[26];
    if (pos + 27 + segs > n) break;
    std::size_t body = 0;
    // The segment table's bytes add up to the page's body size, at most 255 * 255 = 65025.
    for (std::size_t i = 0; i < segs; ++i) body += h[27 + i];
    const std::uint8_t* pkt = h + 27 + segs;
    std::size_t avail = n - (pos + 27 + segs);
    if (first) {
      // The first page's serial selects the stream; pages with another serial are stepped over
      // without touching the granule.
      serial = le32(h + 14);
      if (avail >= 16 && body >= 16 && pkt[0] == 1 && std::memcmp(pkt + 1, "vorbis", 6) == 0) {
        format = SoundFormat::OggVorbis;
        channels = pkt[11];
        rate = int(le32(pkt + 12));
      } else if (avail >= 19 && body >= 19 && std::memcmp(pkt, "OpusHead", 8) == 0) {
        format = SoundFormat::OggOpus;
        channels = pkt[9];
        preSkip = le16(pkt + 10);
        rate = 48000;  // Opus granules always count 48 kHz samples
      } else {
        error = "Ogg stream of an unknown codec";
        return false;
      }
      first = false;
    } else if (le32(h + 14) == serial) {
      std::uint64_t g = le64(h + 6);
      // All bits set means that no packet ends on this page, so the earlier position stands.
      if (g != ~std::uint64_t(0)) lastGranule = g, haveGranule = true;
    }
    if (body > avail) break;  // truncated: the pages so far tell the length
    pos += 27 + segs + body;
  }
  if (format == SoundFormat::Unknown || rate <= 0) {
    error = "Ogg stream without a readable header";
    return false;
  }
  // The strict comparison keeps the unsigned subtraction below from wrapping. For Opus, a last
  // granule of 48312 with a pre-skip of 312 gives 48000 samples, 1000 ms.
  if (!haveGranule || lastGranule <= preSkip) {
    error = "Ogg stream without audio pages";
    return false;
  }
  info.format = format;
  info.sampleRate = rate;
  info.channels = channels;
  info.lengthMs = double(lastGranule - preSkip) * 1000.0 / rate;
  return true;
}

}  // namespace

const char* soundFormatName(SoundFormat f) {
  switch (f) {
    case SoundFormat::Wav:
      return "WAV";
    case SoundFormat::Mp3:
      return "MP3";
    case SoundFormat::OggVorbis:
      return "Ogg Vorbis";
    case SoundFormat::OggOpus:
      return "Ogg Opus";
    case SoundFormat::Unknown:
      break;
  }
  return "unknown";
}

// Picks the parser from the leading bytes, not from a file name. The parsers fill info just before
// they return true, so after a failure it holds its defaults and error has the reason.
bool probeSound(const std::uint8_t* data, std::size_t size, SoundInfo& info, std::string& error) {
  info = {};
  if (!data || size < 4) {
    error = "too short to be a sound";
    return false;
  }
  if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0)
    return probeWav(data, size, info, error);
  if (std::memcmp(data, "OggS", 4) == 0) return probeOgg(data, size, info, error);
  if (std::memcmp(data, "ID3", 3) == 0 || (data[0] == 0xFF && (data[1] & 0xE0) == 0xE0))
    return probeMp3(data, size, info, error);
  error = "not a sound format this build reads (WAV, MP3, Ogg)";
  return false;
}

}  // namespace plat::media
