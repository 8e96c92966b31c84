#pragma once
// Damaging a saved text on purpose: the text with one piece replaced.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace VolleyTest {

inline std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) {
    ADD_FAILURE() << "\"" << from << "\" is not in " << text;
    return text;
  }
  return text.replace(at, from.size(), to);
}

}  // namespace VolleyTest
