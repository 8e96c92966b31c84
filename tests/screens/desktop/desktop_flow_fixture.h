/*
 * Tests move through the flow in steps: ToLobby or ToPlay brings the world to a known state, Throw
 * plays a shot, and LoseGame and LoseToResult build on a game already waiting for input. Lookups
 * go through the world or through the screens' static instances, so the world has to exist first.
 * The helpers check with ASSERT, which is why they return void. A failed check leaves just the
 * helper, and the calling test goes on.
 */
#pragma once
// A whole game, headless, for the desktop behaviours: the flow's states, the screens, and
// helpers that play a turn or lose a game the quick way.
#include <gtest/gtest.h>

#include "platform/services/services.h"
#include "play_field/game_result_manager.h"
#include "rules/game_world.h"
#include "rules/input_state.h"
#include "scene_flow/game/fsm_type.h"
#include "scene_flow/game/game_continue_state.h"
#include "scene_flow/game/game_play_state.h"
#include "scene_flow/game/game_result_state.h"
#include "scene_flow/game/lobby_state.h"
#include "screens/message_box/message_box_ui.h"
#include "screens/ui_manager.h"
#include "screens/ui_registries.h"

namespace DesktopTesting {

using Client::Rule::GameRuleType;
using Client::Scene::Game::FSMType;
using Client::UI::PopupUIType;

class DesktopFlowTest : public ::testing::Test {
 protected:
  bool Is(FSMType type) const { return world.fsm().IsCurrState(type); }
  template <typename T>
  T* State(FSMType type) const { return world.fsm().GetState<T>(type); }
  static bool PopupOpen(PopupUIType type) { return Client::UI::PopupUIManager::Instance->IsOpenedPopupUIByType(type); }
  template <typename T>
  static T* Popup(PopupUIType type) {
    // Null when the popup is missing or is of another type than T.
    return dynamic_cast<T*>(Client::UI::PopupUIManager::Instance->GetPopupUIByType(type));
  }
  template <typename T>
  static T* Page(Client::UI::PageUIType type) {
    return Client::UI::PageUIManager::instance->GetPageUIByType<T>(type);
  }
  static Client::UI::PageUI* CurrentPage() { return Client::UI::PageUIManager::instance->currPageUI(); }
  static bool MessageOpen() { return Client::UI::MessageBoxUI::instance && Client::UI::MessageBoxUI::instance->IsShow(); }

  void ToLobby() {
    world.StartFlow();
    // The lobby is checked after one frame, which lets the started flow enter it.
    world.Frame();
    ASSERT_TRUE(Is(FSMType::Lobby));
  }
  void ToPlay() {
    world.EnterPlay();
    ASSERT_TRUE(Is(FSMType::Play));
    // Being in the play state is not enough, since a throw needs the turn rules to be waiting for
    // input. The limit is in seconds.
    ASSERT_TRUE(world.RunUntil([&] { return world.IsRule(GameRuleType::Input); }, 3));
  }
  void Throw(Platform::Vec3 offset) {
    auto* page = world.playPage();
    // The order matters: the start event opens the aim, the direction is set while it is open, and
    // the stop event launches with that direction.
    page->onStartInput.Raise();
    world.actor()->SetLaunchDir(Client::Rule::InputState::AimTowards({0, 0, 0}, offset));
    page->onStopInput.Raise();
  }
  // Plays on until the game is lost: a tough brick one row above the bottom.
  void LoseGame() {
    ASSERT_TRUE(world.IsRule(GameRuleType::Input));
    // The brick's huge strength keeps the single throw that follows from clearing it.
    world.PlaceBrick(VolleyTest::kNormalBrick, {1, 8}, 100000);
    Throw({1, 3, 0});
    ASSERT_TRUE(world.RunUntil([&] { return !Is(FSMType::Play); }, 60)) << "the game never ended";
  }
  // Lost, given up, on the result page.
  void LoseToResult() {
    LoseGame();
    // A lost game may lead to the continue offer or straight to the result, so the offer is
    // declined only if it was made.
    if (Is(FSMType::Continue)) {
      State<Client::Scene::Game::GameContinueState>(FSMType::Continue)->OnGameOver();
      world.Frame();
    }
    ASSERT_TRUE(Is(FSMType::Result));
  }

  VolleyTest::GameWorld world;
};

}  // namespace DesktopTesting
