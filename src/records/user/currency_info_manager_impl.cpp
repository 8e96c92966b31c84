/*
 * Holds one balance per currency type and turns the balances into saved JSON and back. Init
 * creates the coin entry that the other calls look up by type; for a type without an entry,
 * supplying and consuming do nothing. Loading fills existing entries only, so Init has to come
 * first: PrepareLoad collects the checked values and Apply stores them.
 */
#include "records/user/currency_info_manager_impl.h"

#include <vector>

#include "platform/format.h"
#include "records/saturating.h"

namespace Client::Info::User {

using Data::CurrencyType;
using Platform::JsonNode;

std::string CurrencyTypeText(CurrencyType type) {
  if (const auto name = Data::CurrencyTypeName(type)) return std::string(*name);
  return std::to_string(static_cast<int>(type));
}

namespace {

// Saving and loading both build the name here, as in "currency_type_Coin"; a changed prefix would
// leave earlier balances unread.
std::string MemberName(CurrencyType type) { return "currency_type_" + CurrencyTypeText(type); }

}  // namespace

void CurrencyInfoImpl::Supply(int value) {
  value_ = SaturatingAdd(value_, value);
  ++changes_;
}

// Adds the negated amount and floors at 0: 10 less 3 leaves 7, 10 less 15 gives -5 and so 0. The
// smallest int has no positive counterpart, so the largest stands in for its negation.
void CurrencyInfoImpl::Consume(int value) {
  const int rest = SaturatingAdd(value_, value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max()
                                                                                  : -value);
  value_ = rest > 0 ? rest : 0;
  ++changes_;
}

// SetValue does not count, so loading a balance leaves this number alone.
std::uint64_t CurrencyInfoManagerImpl::changeCount() const {
  std::uint64_t count = 0;
  for (const auto& entry : info_list_) count += entry->changes();
  return count;
}

// A repeated call keeps the entry and its balance.
void CurrencyInfoManagerImpl::Init() {
  if (info_list_.Contains(CurrencyType::Coin)) return;
  info_list_.Add(CurrencyType::Coin)->SetType(CurrencyType::Coin);
}

void CurrencyInfoManagerImpl::UnInit() {
  for (const auto& entry : info_list_) {
    entry->SetType(CurrencyType::Unknown);
    entry->SetValue(0);
  }
  info_list_.Clear();
}

int CurrencyInfoManagerImpl::Value(CurrencyType type) const {
  const CurrencyInfo* entry = info_list_.ByKey(type);
  return entry ? entry->value() : 0;
}

void CurrencyInfoManagerImpl::Supply(CurrencyType type, int value) {
  if (CurrencyInfoImpl* entry = info_list_.ByKey(type)) entry->Supply(value);
}

// Holding 10, a price of 10 passes and 11 does not. Consume makes no such check and would just
// empty the balance.
bool CurrencyInfoManagerImpl::IsConsumable(CurrencyType type, int value) const {
  const CurrencyInfo* entry = info_list_.ByKey(type);
  return entry && entry->IsConsume(value);
}

void CurrencyInfoManagerImpl::Consume(CurrencyType type, int value) {
  if (CurrencyInfoImpl* entry = info_list_.ByKey(type)) entry->Consume(value);
}

bool CurrencyInfoManagerImpl::SaveToJsonData(Platform::JsonTextWriter& writer) const {
  if (info_list_.empty()) return false;
  writer.BeginObject();
  for (const auto& entry : info_list_) {
    writer.Key(MemberName(entry->type()));
    writer.BeginObject();
    writer.Member("type", CurrencyTypeText(entry->type()));
    writer.Member("value", entry->value());
    writer.EndObject();
  }
  writer.EndObject();
  return true;
}

// The pointers lead to the manager's own entries, so Apply must run while those are still in the
// list.
class CurrencyInfoManagerImpl::Prepared final : public PreparedLoad {
 public:
  void Apply() override {
    for (const auto& [entry, value] : values) entry->SetValue(value);
  }
  std::vector<std::pair<CurrencyInfoImpl*, int>> values;
};

std::unique_ptr<PreparedLoad> CurrencyInfoManagerImpl::PrepareLoad(JsonNode jdata, const JsonPath& path,
                                                                   std::string& problem) {
  JsonFields fields(jdata, path, problem);
  auto prepared = std::make_unique<Prepared>();
  for (const auto& entry : info_list_) {
    const std::string name = MemberName(entry->type());
    const JsonNode member = fields.Object(name);
    if (!member) continue;
    const JsonPath member_path = path.Member(name);
    JsonFields member_fields(member, member_path, problem);
    // The saved "type" repeats the member's name and is not read back.
    if (const auto value = member_fields.Int("value")) {
      // Coins are gained and spent, never owed.
      if (*value < 0) {
        member_fields.Problem("value", Platform::Format("is below nothing ({0})", *value));
        return nullptr;
      }
      prepared->values.emplace_back(entry, *value);
    }
  }
  // The field readers report through `problem` while the loop runs on, so one bad member discards
  // the whole load here.
  if (!problem.empty()) return nullptr;
  return prepared;
}

}  // namespace Client::Info::User
