#pragma once
// The table from effect keys to sounds that the sound player looks requests up in. The
// scene set-up fills the list (Standard() is the game's own); Init builds the lookup.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace Platform {
class AudioSystem;
}

namespace Client {

class GameSoundAssetData {
 public:
  struct AssetData {
    std::string key;
    Platform::AudioClip asset;
  };

  // The keys the turn rules and the buttons play.
  static constexpr std::string_view kNextLevel = "KEY_NEXT_LEVEL";
  static constexpr std::string_view kDamageBrick = "KEY_DAMAGE_BRICK";
  static constexpr std::string_view kDestroyBrick = "KEY_DESTROY_BRICK";
  // Each further brick broken in one volley pops a semitone higher, up to this many steps.
  static constexpr int kDestroyBrickSteps = 7;
  static constexpr std::string_view kDestroyBrickUp[kDestroyBrickSteps] = {
      "KEY_DESTROY_BRICK_UP1", "KEY_DESTROY_BRICK_UP2", "KEY_DESTROY_BRICK_UP3", "KEY_DESTROY_BRICK_UP4",
      "KEY_DESTROY_BRICK_UP5", "KEY_DESTROY_BRICK_UP6", "KEY_DESTROY_BRICK_UP7"};
  // The key of the `broken`-th brick broken in a volley (0 for the first).
  static constexpr std::string_view DestroyBrickKey(int broken) {
    if (broken <= 0) return kDestroyBrick;
    return kDestroyBrickUp[(broken > kDestroyBrickSteps ? kDestroyBrickSteps : broken) - 1];
  }
  static constexpr std::string_view kGainCoin = "KEY_GAIN_COIN";
  static constexpr std::string_view kGainBall = "KEY_GAIN_BALL";
  static constexpr std::string_view kButtonClick = "KEY_BUTTON_CLICK";

  // Every key of the game with the resource path of its sound.
  struct Entry {
    std::string_view key;
    std::string_view path;
  };
  static const std::vector<Entry>& StandardEntries();
  // The game's table, with clips of `audio`.
  static GameSoundAssetData Standard(Platform::AudioSystem& audio);

  GameSoundAssetData() = default;
  explicit GameSoundAssetData(std::vector<AssetData> list) : data_list_(std::move(list)) {}

  const std::vector<AssetData>& dataList() const { return data_list_; }
  void SetDataList(std::vector<AssetData> list) { data_list_ = std::move(list); }

  // Builds the lookup from the list. A key listed twice keeps its first sound (the second
  // is reported).
  void Init();
  void UnInit() { data_dict_.clear(); }

  // The sound for a key; none for an empty or unknown key, and before Init.
  Platform::AudioClip GetAudisoClipByKey(std::string_view key) const;

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>()(text); }
  };
  std::vector<AssetData> data_list_;
  std::unordered_map<std::string, AssetData, KeyHash, std::equal_to<>> data_dict_;
};

}  // namespace Client
