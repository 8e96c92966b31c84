#pragma once
// What the audio system keeps for one sound (internal to the audio folder).
#include <filesystem>
#include <string>

namespace Platform {

class AudioSystem;

struct AudioClipData {
  std::string path;             // resource path
  std::filesystem::path file;   // the file found for it
  const AudioSystem* owner = nullptr;
  float length = 0;             // seconds; 0 until known
  // The backend's decoded forms: all of it in memory for effects, a stream for music.
  void* effect = nullptr;
  void* music = nullptr;
  // Decoding is tried once per use; the silent backend decodes nothing and succeeds.
  bool effect_tried = false;
  bool music_tried = false;
  bool effect_failed = false;
  bool music_failed = false;
  std::string error;            // why the last decode failed
  bool error_logged = false;    // once per sound, not once per play
};

}  // namespace Platform
