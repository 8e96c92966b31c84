/*
 * Pairs sound keys with asset paths, loads a clip for each pair and finds clips by key. The
 * standard table feeds the loader, which builds the list; Init then copies that list into the
 * dictionary. Lookups read the dictionary and not the list, so they find nothing until Init has
 * run.
 */
#include "core/game_sound_asset_data.h"

#include "platform/audio/audio_system.h"
#include "platform/format.h"
#include "platform/log.h"

namespace Client {

const std::vector<GameSoundAssetData::Entry>& GameSoundAssetData::StandardEntries() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  static const std::vector<Entry> entries = {
      {kNextLevel, "Sounds/next_level"},       {kDamageBrick, "Sounds/damage_brick"},
      {kDestroyBrick, "Sounds/destroy_brick"}, {kGainCoin, "Sounds/gain_coin"},
      {kGainBall, "Sounds/gain_ball"},         {kButtonClick, "Sounds/button_click"},
      {kDestroyBrickUp[0], "Sounds/destroy_brick_up1"}, {kDestroyBrickUp[1], "Sounds/destroy_brick_up2"},
      {kDestroyBrickUp[2], "Sounds/destroy_brick_up3"}, {kDestroyBrickUp[3], "Sounds/destroy_brick_up4"},
      {kDestroyBrickUp[4], "Sounds/destroy_brick_up5"}, {kDestroyBrickUp[5], "Sounds/destroy_brick_up6"},
      {kDestroyBrickUp[6], "Sounds/destroy_brick_up7"},
  };
  return entries;
}

GameSoundAssetData GameSoundAssetData::Standard(Platform::AudioSystem& audio) {
  std::vector<AssetData> list;
  list.reserve(StandardEntries().size());
  for (const Entry& entry : StandardEntries()) list.push_back({std::string(entry.key), audio.Load(entry.path)});
  return GameSoundAssetData(std::move(list));
}

void GameSoundAssetData::Init() {
  for (const AssetData& data : data_list_) {
    // try_emplace leaves an existing entry untouched, so list order decides which duplicate wins.
    if (!data_dict_.try_emplace(data.key, data).second)
      Platform::Log::Error(Platform::Format("[Sound] The key {0} is listed twice; the first sound is kept", data.key));
  }
}

// An empty or unknown key gives a default-constructed clip, without a log line.
Platform::AudioClip GameSoundAssetData::GetAudisoClipByKey(std::string_view key) const {
  if (key.empty()) return {};
  const auto found = data_dict_.find(key);
  return found == data_dict_.end() ? Platform::AudioClip() : found->second.asset;
}

}  // namespace Client
