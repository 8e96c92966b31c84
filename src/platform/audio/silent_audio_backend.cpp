#include "platform/audio/silent_audio_backend.h"

#include <cstring>
#include <fstream>

#include "platform/audio/audio_clip_data.h"

namespace Platform {
namespace {

std::uint32_t ReadLittle32(const unsigned char* bytes) {
  return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

}  // namespace

float WavFileLength(const AudioClipData& clip) {
  std::ifstream in(clip.file, std::ios::binary);
  unsigned char header[12];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
  if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) return 0;
  std::uint32_t byte_rate = 0;
  unsigned char chunk[8];
  while (in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
    const std::uint32_t size = ReadLittle32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      unsigned char format[16];
      if (!in.read(reinterpret_cast<char*>(format), sizeof format)) return 0;
      byte_rate = ReadLittle32(format + 8);
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      return byte_rate > 0 ? static_cast<float>(size) / static_cast<float>(byte_rate) : 0.f;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);  // chunks are padded to an even size
    }
  }
  return 0;
}

bool SilentAudioBackend::LoadEffect(AudioClipData& clip, std::string*) {
  if (clip.length <= 0) clip.length = WavFileLength(clip);
  return true;
}

bool SilentAudioBackend::LoadMusic(AudioClipData& clip, std::string* error) { return LoadEffect(clip, error); }

void SilentAudioBackend::Start(Voice& voice, const AudioClipData& clip, bool loop, std::uint64_t order) {
  voice.playing = true;
  voice.loop = loop;
  voice.left = clip.length;
  voice.started = order;
}

void SilentAudioBackend::Run(Voice& voice, double seconds) {
  if (!voice.playing || voice.loop) return;
  voice.left -= seconds;
  if (voice.left <= 0) voice.playing = false;
}

void SilentAudioBackend::PlayMusic(AudioClipData& clip, bool loop, float) {
  Start(music_, clip, loop, ++started_count_);
}

int SilentAudioBackend::PlayEffect(AudioClipData& clip, bool loop, float) {
  int chosen = 0;
  for (int i = 0; i < kVoices; ++i) {
    if (!voices_[i].playing) {
      chosen = i;
      break;
    }
    if (voices_[i].started < voices_[chosen].started) chosen = i;
  }
  Start(voices_[chosen], clip, loop, ++started_count_);
  return chosen;
}

void SilentAudioBackend::StopVoice(int voice) {
  if (voice >= 0 && voice < kVoices) voices_[voice] = {};
}

bool SilentAudioBackend::voicePlaying(int voice) const {
  return voice >= 0 && voice < kVoices && voices_[voice].playing;
}

void SilentAudioBackend::Advance(float seconds) {
  Run(music_, seconds);
  for (Voice& voice : voices_) Run(voice, seconds);
}

}  // namespace Platform
