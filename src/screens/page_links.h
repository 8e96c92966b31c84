#pragma once
// What the pages read outside the screens, in one place: the records and play-field
// objects they draw, and the canvas position of a world point. Each answers none (or the
// origin) while the part it needs is not loaded, so a page can be shown and stepped on a
// bare user-interface scene.
#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/services/leaderboard.h"
#include "platform/ui/image.h"

namespace Client::Info::User {
class AvatarInfo;
class BallInfo;
class CurrencyInfo;
}  // namespace Client::Info::User
namespace Client::Info::Game {
class ActorInfo;
class StageInfo;
}  // namespace Client::Info::Game
namespace Client::Object {
class Actor;
class Brick;
class GameResult;
}  // namespace Client::Object

namespace Client::UI::PageLinks {

Info::User::AvatarInfo* SelectedAvatarInfo();
Info::User::CurrencyInfo* CoinInfo();
Info::User::BallInfo* SelectedBallInfo();
int BallInfoCount();
Info::User::BallInfo* BallInfoByIndex(int index);
Info::Game::ActorInfo* SelectedActorInfo();
Info::Game::StageInfo* SelectedStageInfo();

// The focus launcher, and whether `actor` is still that launcher's live object.
Object::Actor* FocusActor();
bool IsLiveActor(const Object::Actor* actor, int actor_uid);
// Whether `brick` is still a brick of the field under `brick_uid` (a brick removed without
// an announcement, when the field is torn down, is not).
bool IsLiveBrick(const Object::Brick* brick, int brick_uid);
int BallCount();
// The turn rules wait for an aim.
bool IsInputPhase();
// GameResultManager's selected game result.
Object::GameResult* SelectedGameResult();

// The running continue offer's countdown, 0 to 1; 0 when no offer runs.
float ContinueLeftTimeRate();
// Whole seconds left of the offer, rounded up (the offer's full length when none runs).
int ContinueSecondsLeft();

// The turn rules and the game flow sit above the screens: they answer the three questions
// above through these links, which they set when they wake. A link answers for whichever
// rule or flow is alive at the time; without one the answers are no and 0.
void LinkInputPhase(bool (*is_input_phase)());
void LinkContinueOffer(float (*left_time_rate)(), float offer_seconds);

// The figures of the game in progress that its records do not keep: the coin balance and
// the best score when it started (or was resumed in this run). The play page marks a game
// that has its continue still to use, or any game when none is marked; the title page
// clears the mark.
void MarkGameStart();
void ClearGameStart();
bool isGameStartMarked();
// Coins earned since the mark (0 without one).
int CoinsEarnedThisGame();
// The best score before the game (none without a mark).
std::optional<int> BestBeforeGame();

// The kept best scores of the game's leaderboard ("Ranking"), best first; none before the
// player is signed in.
std::vector<Platform::Services::LeaderboardEntry> RankingEntries();

// The picture shows the ball record's skin.
void ShowBallSkin(Platform::Image& image, const Info::User::BallInfo& ball);

// A point of the play field in the root canvas's local coordinates (UIManager's
// WorldPositionToUIPosition); the origin without a UI manager.
Platform::Vec3 WorldToCanvas(Platform::Vec3 world);

}  // namespace Client::UI::PageLinks
