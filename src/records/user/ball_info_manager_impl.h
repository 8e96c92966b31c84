/*
 * Declares the record of the ball collection: a list of entries keyed by ball id and a pointer to
 * the selected one. The pointers handed out by the lookups refer to entries of that list, so they
 * are not to be kept across Init or UnInit, which both clear it.
 */
#pragma once
#include "records/info_list.h"
#include "records/user/ball_info_manager.h"
#include "records/user_info.h"

namespace Client::Info::User {

class BallInfoManagerImpl final : public UserInfo<BallInfoManager> {
 public:
  UserInfoType userInfoType() const override { return UserInfoType::Ball; }
  void Init() override;
  void UnInit() override;
  void DefaultSetting() override;
  bool SaveToJsonData(Platform::JsonTextWriter& writer) const override;
  std::unique_ptr<PreparedLoad> PrepareLoad(Platform::JsonNode jdata, const JsonPath& path,
                                            std::string& problem) override;

  BallInfo* selectedBallInfo() const override { return selected_ball_info_; }
  int GetCountOfBallInfo() const override { return info_list_.count(); }
  BallInfo* GetBallInfoByIndex(int index) const override { return info_list_.ByIndex(index); }
  BallInfo* GetBallInfoByBallID(int ball_id) const override { return info_list_.ByKey(ball_id); }
  BallInfo* GetBallInfoByRandom(bool ignore_collected) const override;
  bool SelectBallInfo(int ball_id) override;
  bool IsCollectedBallInfo(int ball_id) const override;
  BallInfo* CollectBallInfo(int ball_id) override;
  std::uint64_t changeCount() const override;

 private:
  class Prepared;
  InfoList<int, BallInfoImpl> info_list_;
  // Null until a ball is selected and again after UnInit. SelectBallInfo moves this pointer and
  // the entries' selected flags together.
  BallInfoImpl* selected_ball_info_ = nullptr;
};

}  // namespace Client::Info::User
