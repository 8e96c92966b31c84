// The keys of a replay in the window: Space pauses, F runs four frames to a picture, Esc
// leaves; the watcher's presses never reach the game.
#include "replay/replay_player.h"

#include <gtest/gtest.h>

#include "platform/engine.h"

namespace {

using Client::Replay::Player;
using Platform::Key;

struct KeyCase {
  const char* name;
  std::vector<Key> keys;
  int frames;
  bool quits;
};

const KeyCase kKeys[] = {
    {"no key: the game's pace", {}, 1, false},
    {"Space pauses", {Key::Space}, 0, false},
    {"Space twice goes on", {Key::Space, Key::Space}, 1, false},
    {"F fast forwards", {Key::F}, Player::kFastFrames, false},
    {"F twice is the normal pace again", {Key::F, Key::F}, 1, false},
    {"paused while fast", {Key::F, Key::Space}, 0, false},
    {"Esc leaves", {Key::Escape}, 1, true},
};

class ReplayKeyTable : public testing::TestWithParam<KeyCase> {};

TEST_P(ReplayKeyTable, SetTheFramesOfAPicture) {
  Platform::Engine engine(1);
  Player player;
  for (const Key key : GetParam().keys) {
    engine.input().Queue(Platform::KeyEvent{key, true});
    engine.input().Queue(Platform::KeyEvent{key, false});
  }
  engine.input().Queue(Platform::PointerEvent{Platform::PointerPhase::Down, {10, 10}});
  EXPECT_EQ(player.FramesToRun(engine), GetParam().frames);
  EXPECT_EQ(engine.quitRequested(), GetParam().quits);
  // The keys are taken once, and the watcher's press is gone before the frame.
  EXPECT_EQ(player.FramesToRun(engine), GetParam().frames);
  engine.Frame(1.f / 60);
  EXPECT_FALSE(engine.input().pressedThisFrame());
  EXPECT_TRUE(engine.input().keyEvents().empty()) << "the game saw the watcher's keys";
}

INSTANTIATE_TEST_SUITE_P(Keys, ReplayKeyTable, testing::ValuesIn(kKeys),
                         [](const testing::TestParamInfo<KeyCase>& test) {
                           std::string name;
                           for (const char* c = test.param.name; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

TEST(ReplayKeys, ARecordedPauseFliesBy) {
  Platform::Engine engine(1);
  Player player;
  engine.time().timeScale = 0;
  EXPECT_GT(player.FramesToRun(engine), Player::kFastFrames);
}

}  // namespace
