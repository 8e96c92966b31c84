/*
 * Keeps the playing state by counting time down. Loading a clip only measures its length from the
 * file, playing copies that length into a voice as seconds left, and each Advance takes the
 * elapsed time off until the voice ends. Music runs through the same bookkeeping in a slot of its
 * own. A clip is loaded before it is played, or its length may still be 0 and the sound ends at
 * the next step.
 */
#include "platform/audio/silent_audio_backend.h"

#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip_data.h"

namespace Platform {

float WavFileLength(const AudioClipData& clip) {
  SDL_AudioSpec format;
  Uint8* samples = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(clip.file.string().c_str(), &format, &samples, &bytes)) return 0;
  SDL_FreeWAV(samples);
  // 16-bit stereo makes 16 / 8 * 2 = 4 bytes a frame, so 176400 bytes at 44100 Hz last one second.
  const int bytes_per_frame = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
  if (format.freq <= 0 || bytes_per_frame <= 0) return 0;
  return static_cast<float>(static_cast<double>(bytes) / (static_cast<double>(format.freq) * bytes_per_frame));
}

namespace {

// Goes from the highest byte down: 44 AC 00 00 (hex) gives 0xAC44, 44100. The caller checks that
// the range lies inside `bytes`.
std::uint64_t LittleEndian(const std::vector<char>& bytes, std::size_t at, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

}  // namespace

float VorbisFileLength(const AudioClipData& clip) {
  // The identification header gives the sample rate; the granule position of the last Ogg
  // page is the number of samples of the whole stream. Sounds are small: read it whole.
  std::ifstream in(clip.file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string_view text(bytes.data(), bytes.size());
  const std::size_t header = text.find("\x01vorbis");
  if (header == std::string_view::npos || header + 16 > bytes.size()) return 0;
  // The rate follows the seven marker bytes, four of version and one of channel count.
  const std::uint64_t rate = LittleEndian(bytes, header + 12, 4);
  const std::size_t last_page = text.rfind("OggS");
  if (rate == 0 || last_page == std::string_view::npos || last_page + 14 > bytes.size()) return 0;
  const std::uint64_t samples = LittleEndian(bytes, last_page + 6, 8);
  if (samples == ~std::uint64_t{0}) return 0;  // a page on which no packet ends
  return static_cast<float>(static_cast<double>(samples) / static_cast<double>(rate));
}

bool SilentAudioBackend::LoadEffect(AudioClipData& clip, std::string*) {
  // A length already measured is kept, so the file isn't read again.
  if (clip.length <= 0) clip.length = clip.file.extension() == ".ogg" ? VorbisFileLength(clip) : WavFileLength(clip);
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

// Takes the first free voice. When all are busy, the one started longest ago is cut off and
// reused, even if it loops.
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
