/*
 * Stores and looks up values without overwriting one: the constructor and chained calls both go
 * through AddData, and a refused or missing key is logged rather than thrown.
 */
#include "core/params.h"

#include "platform/format.h"
#include "platform/log.h"

namespace Client::Base {

Params::Params(std::string key, std::any data) { AddData(std::move(key), std::move(data)); }

Params& Params::AddData(std::string key, std::any data) {
  const auto [where, added] = data_.try_emplace(std::move(key), std::move(data));
  if (!added) Platform::Log::Error(Platform::Format("Params already holds the key {0}", where->first));
  return *this;
}

bool Params::IsContainKey(const std::string& key) const { return data_.find(key) != data_.end(); }

const std::any& Params::operator[](const std::string& key) const {
  // Static, because the caller gets a reference that must outlive this call.
  static const std::any kNone;
  const auto found = data_.find(key);
  if (found != data_.end()) return found->second;
  Platform::Log::Error(Platform::Format("Params has no key {0}", key));
  return kNone;
}

}  // namespace Client::Base
