// Sound file probing without decoding: recognises WAV, MP3 and Ogg (Vorbis, Opus) by content
// (not by name) and reads their duration from headers and frame headers. The simulated backend
// uses it for durations; it never touches an audio device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat::media {

enum class SoundFormat { Unknown, Wav, Mp3, OggVorbis, OggOpus };

struct SoundInfo {
  SoundFormat format = SoundFormat::Unknown;
  double lengthMs = 0;
  int sampleRate = 0;
  int channels = 0;
};

// Probes the bytes of a sound file. False with a short reason in `error` when the bytes are no
// sound this probe knows, or hold no audio. Any bytes are safe: truncated or hostile files give
// an error or the duration of what is there, never a crash.
bool probeSound(const std::uint8_t* data, std::size_t size, SoundInfo& info, std::string& error);

const char* soundFormatName(SoundFormat f);

}  // namespace plat::media
