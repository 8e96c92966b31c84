/*
 * Checks which player names are accepted and what the store holds after a refusal. CheckPlayerName
 * returns the trimmed name, or an empty string with a reason. KeepPlayerName stores only an
 * accepted name, and StoredPlayerName checks again when reading, so the second test needs a
 * current store.
 */
#include "platform/services/player_name.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/stored_settings.h"

namespace {

using namespace Platform::Services;

// In each row either kept or reason is empty. The length limit is exact: sixteen letters pass,
// seventeen are refused.
struct NameCase {
  const char* given;
  const char* kept;    // "" when refused
  const char* reason;  // the refusal the options page shows
};

// clang-format off
const NameCase kNames[] = {
    {"  Ann  ", "Ann", ""},
    {"abcdefghijklmnop", "abcdefghijklmnop", ""},
    {"Zoë & <Jo>", "Zoë & <Jo>", ""},
    {"ボール", "ボール", ""},
    {"   ", "", "the name is empty"},
    {"abcdefghijklmnopq", "", "the name is longer than 16 characters"},
    {"a\x07" "b", "", "the name holds a character that cannot be shown"},
    {"a\xE2\x80\xAE" "b", "", "the name holds a character that cannot be shown"},  // right-to-left override
    {"a\xE2\x80\x8B" "b", "", "the name holds a character that cannot be shown"},  // zero-width space
    {"a\xC3(", "", "the name is not valid UTF-8"},
};
// clang-format on

TEST(PlayerName, TheRankingsRule) {
  for (const NameCase& c : kNames) {
    SCOPED_TRACE(c.given);
    // Starts empty for each name, so an accepted one must leave no reason behind.
    std::string reason;
    EXPECT_EQ(CheckPlayerName(c.given, &reason), c.kept);
    EXPECT_EQ(reason, c.reason);
  }
}

TEST(PlayerName, ARefusedNameLeavesTheKeptOneAlone) {
  auto store = Platform::StoredSettings::InMemory();
  Platform::StoredSettings::SetCurrent(store.get());
  std::string error;
  EXPECT_EQ(KeepPlayerName(" Ann ", &error), "Ann");
  EXPECT_EQ(error, "");
  // The refusal returns an empty string but must not clear the stored "Ann".
  EXPECT_EQ(KeepPlayerName("a\u202Eb", &error), "");
  EXPECT_EQ(error, "the name holds a character that cannot be shown");
  EXPECT_EQ(StoredPlayerName(), "Ann");
  // A name put into the store by other means is shown only if it passes.
  store->SetString(kPlayerNameKey, std::string(40, 'x'));
  EXPECT_EQ(StoredPlayerName(), "");
  Platform::StoredSettings::SetCurrent(nullptr);
}

}  // namespace
