#pragma once
#include <cstdint>

namespace Client::UI::MessageBox {

// How the message's text is laid out (one layout so far).
enum class ContentType : std::int32_t { Normal = 0 };
// Which buttons answer it.
enum class MenuType : std::int32_t {
  Ok = 0,         // one confirm button
  Ok_Cancel = 1,  // confirm and cancel
};

}  // namespace Client::UI::MessageBox
