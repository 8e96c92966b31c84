#pragma once
// The page a replay in the window ends on: what the game came to, WATCH AGAIN (the replay
// from its first turn) and CLOSE (the viewer ends). It lies over every page of the game,
// whose own end page is of no use to a watcher, and takes every touch meant for them.
#include <functional>
#include <string>

namespace Platform {
class Button;
class GameObject;
}  // namespace Platform

namespace Client::Replay {

struct EndPage {
  Platform::GameObject* root = nullptr;
  Platform::Button* watch_again = nullptr;
  Platform::Button* close = nullptr;
};

// Under `pages` (the game's pages' parent), drawn over them. `score` is the game's final
// score, `turns` its count of turns.
EndPage BuildEndPage(Platform::GameObject& pages, int score, int turns, std::function<void()> on_watch_again,
                     std::function<void()> on_close);

}  // namespace Client::Replay
