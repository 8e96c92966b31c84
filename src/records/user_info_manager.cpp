/*
 * Creates the avatar, currency and ball records and takes them as a group through setup, default
 * values, saving and loading. Init comes first; then either LoadFromJsonText or DefaultSetting
 * fills the records, and loaded_ refuses a second filling until UnInit. A load prepares every
 * record before it applies one, so a text with a problem changes none of them.
 */
#include "records/user_info_manager.h"

#include <algorithm>

#include "definition/definition_data_manager.h"
#include "platform/log.h"
#include "records/record_family.h"
#include "records/unreadable_text.h"
#include "records/user/avatar_info_manager_impl.h"
#include "records/user/ball_info_manager_impl.h"
#include "records/user/currency_info_manager_impl.h"

namespace Client::Info {
namespace {

std::string_view NameOf(const UserInfoBase& record) { return UserInfoTypeName(record.userInfoType()); }

}  // namespace

std::uint64_t UserInfoManager::changeCount() const {
  std::uint64_t count = changes_;
  for (const auto& record : info_list_) count += record->changeCount();
  return count;
}

UserInfoManager::~UserInfoManager() {
  if (instance == this) instance = nullptr;
}

void UserInfoManager::Init() {
  const auto* tables = Data::DefinitionDataManager::instance;
  if (tables == nullptr || !tables->isLoaded()) {
    Platform::Log::Error("Not Loaded GameData");
    return;
  }
  // The records are created once and outlive UnInit, so the plain pointers in info_dict_ still
  // hold when Init runs again.
  if (info_list_.empty()) {
    info_list_.push_back(std::make_unique<User::AvatarInfoManagerImpl>());
    info_list_.push_back(std::make_unique<User::CurrencyInfoManagerImpl>());
    info_list_.push_back(std::make_unique<User::BallInfoManagerImpl>());
    // Orders the list by type value (avatar 0, currency 1, ball 2), whatever the order of the
    // lines above.
    std::stable_sort(info_list_.begin(), info_list_.end(), [](const auto& a, const auto& b) {
      return static_cast<int>(a->userInfoType()) < static_cast<int>(b->userInfoType());
    });
    for (const auto& record : info_list_) info_dict_[record->userInfoType()] = record.get();
  }
  // All instances are set before the first Init runs, so a record's Init can already reach the
  // others.
  for (const auto& record : info_list_) record->InitInstance();
  for (const auto& record : info_list_) record->Init();
  inited_ = true;
}

void UserInfoManager::UnInit() {
  // Contents are cleared while every instance is still set; only then are the instances withdrawn.
  for (const auto& record : info_list_) record->UnInit();
  for (const auto& record : info_list_) record->UnInitInstance();
  inited_ = false;
  loaded_ = false;
}

void UserInfoManager::DefaultSetting() {
  if (loaded_) {
    Platform::Log::Warning("Loaded UserInfo");
    return;
  }
  for (const auto& record : info_list_) record->DefaultSetting();
  loaded_ = true;
}

std::string UserInfoManager::SaveToJsonText() const {
  if (!loaded_) return {};
  Platform::JsonTextWriter writer(1024);
  writer.BeginObject();
  writer.Member("privacy_consent", privacy_consent_);
  SaveFamily(info_list_, NameOf, writer);
  writer.EndObject();
  return writer.Finish();
}

bool UserInfoManager::LoadFromJsonText(std::string_view json_text) {
  if (loaded_) {
    Platform::Log::Warning("Loaded UserInfo");
    return false;
  }
  if (json_text.empty()) return false;
  const FamilyText text = ReadFamilyText(json_text);
  if (text.isNull) return false;
  std::string problem = text.problem;
  std::optional<bool> privacy_consent;
  std::vector<std::unique_ptr<PreparedLoad>> prepared;
  if (problem.empty()) {
    const Platform::JsonNode root = text.document->root();
    const JsonPath path;
    JsonFields fields(root, path, problem);
    privacy_consent = fields.Bool("privacy_consent");
    if (problem.empty()) PrepareFamily(info_list_, root, NameOf, prepared, problem);
  }
  // Everything up to here only reads, so this exit leaves the records and the consent untouched.
  if (!problem.empty()) {
    KeepUnreadableText(kUnreadableUserTextKey, json_text, "The saved user records", problem);
    return false;
  }
  // A text without the member leaves the consent as it was.
  if (privacy_consent) privacy_consent_ = *privacy_consent;
  // Relies on prepared having one slot per record in list order, with null where the text lacks
  // the record's member. A text with only the currency object thus restores the coins and gives
  // the avatars and balls a new player's values.
  for (std::size_t i = 0; i < info_list_.size(); ++i) {
    if (prepared[i]) {
      prepared[i]->Apply();
    } else {
      info_list_[i]->DefaultSetting();
    }
  }
  loaded_ = true;
  return true;
}

}  // namespace Client::Info
