#pragma once
// How reading a table went. A failure carries one line for a person: the resource, the line
// in it and what is wrong ("[Common] DefinitionData/brick_table line 7: ...").
#include <string>
#include <utility>

namespace Client::Data {

class DefinitionDataResult {
 public:
  static DefinitionDataResult Ok() { return DefinitionDataResult(); }
  static DefinitionDataResult Failed(std::string message) {
    DefinitionDataResult result;
    result.ok_ = false;
    result.message_ = std::move(message);
    return result;
  }

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const std::string& message() const { return message_; }

 private:
  bool ok_ = true;
  std::string message_;
};

}  // namespace Client::Data
