#pragma once
// What a new player's first game teaches: a hand that drags the aim to and fro over the
// field until the first throw, and under the field a line on how to throw, for the first
// turns. A player with a finished game on the ranking has played before and sees neither.
//
// Only drawn: the hand moves on its own clock and aims nothing.
#include "core/mono_cache.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/translation.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Client::UI {

class GamePlay_FirstGameHintUI : public Base::MonoCache {
 public:
  static constexpr const char* kHintLine = Platform::TrMark("Drag to aim, let go to throw");
  // The line shows while the score is below this: the first three turns (a game starts at 1).
  static constexpr int kHintTurns = 4;
  static constexpr float kSweepSeconds = 2.4f;

  // ---- scene settings: the hand (in root-canvas coordinates) and the line
  void SetUp(Platform::Image* hand, Platform::Text* line);

  void Init();
  void UnInit();
  void MoveFrame();
  // The player pressed on the field: the hand has done its job for this game.
  void OnStartInput();

  bool isHandShown() const;
  bool isLineShown() const;

 private:
  static bool NewPlayer();

  Platform::Handle<Platform::Image> hand_;
  Platform::Handle<Platform::Text> line_;
  bool teaching_ = false;  // a new player's game
  bool pressed_ = false;
  float clock_ = 0;
};

}  // namespace Client::UI
