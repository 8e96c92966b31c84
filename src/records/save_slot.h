#pragma once
// One save slot: its id, when it was made and last saved, and the user, game and option
// texts. An empty game text means no game is in progress.
#include <cstdint>
#include <string>

#include "records/date_time.h"

namespace Client::Info {

class SaveSlot {
 public:
  virtual ~SaveSlot() = default;
  virtual int uniqueID() const = 0;
  virtual const DateTime& createTime() const = 0;
  virtual const DateTime& saveTime() const = 0;
  virtual const std::string& userInfoText() const = 0;
  virtual const std::string& gameInfoText() const = 0;
  virtual const std::string& optionInfoText() const = 0;
  // The setters change the slot in memory; SaveSlotManager::Save writes it.
  virtual void SetUserInfoText(std::string text) = 0;
  virtual void SetGameInfoText(std::string text) = 0;
  virtual void SetOptionInfoText(std::string text) = 0;
};

class SaveSlotImpl final : public SaveSlot {
 public:
  // The creation time is now.
  void Init() { create_time_ = DateTime::Now(); }
  void UnInit() {}

  int uniqueID() const override { return unique_id_; }
  const DateTime& createTime() const override { return create_time_; }
  const DateTime& saveTime() const override { return save_time_; }
  const std::string& userInfoText() const override { return user_info_text_; }
  const std::string& gameInfoText() const override { return game_info_text_; }
  const std::string& optionInfoText() const override { return option_info_text_; }
  void SetUserInfoText(std::string text) override { user_info_text_ = std::move(text); }
  void SetGameInfoText(std::string text) override {
    game_info_text_ = std::move(text);
    ++game_text_changes_;
  }
  // Grows with every new game text (a finished turn, a continue, a game's end).
  std::uint64_t gameTextChanges() const { return game_text_changes_; }
  void SetOptionInfoText(std::string text) override { option_info_text_ = std::move(text); }

  void SetUniqueID(int value) { unique_id_ = value; }
  void SetCreateTime(const DateTime& value) { create_time_ = value; }
  void SetSaveTime(const DateTime& value) { save_time_ = value; }

 private:
  int unique_id_ = 0;
  DateTime create_time_ = DateTime::MinValue();
  DateTime save_time_ = DateTime::MinValue();
  std::string user_info_text_;
  std::string game_info_text_;
  std::string option_info_text_;
  std::uint64_t game_text_changes_ = 0;
};

}  // namespace Client::Info
