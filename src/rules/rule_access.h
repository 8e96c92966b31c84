#pragma once
// What the turn rules reach outside the play field's managers: the play page, the touch
// point in the world, the records a turn reads and writes, sounds and vibration. Each
// answers none (or does nothing) while the part it needs is not loaded, so the rules run
// the same in the full game and on a bare play field in tests.
#include <string>
#include <string_view>

#include "platform/math.h"

namespace Client::UI {
class GamePlayPageUI;
}
namespace Client::Object {
class Actor;
}

namespace Client::Rule::Access {

Object::Actor* FocusActor();
// The play page, registered or not yet shown; none without the screens.
UI::GamePlayPageUI* PlayPage();
// The pointer's screen position turned into a point of the field's plane.
Platform::Vec3 PointerWorldPosition();

void PlayFx(std::string_view sound_key);
// The short pop, when the vibration option is on and the device has a vibrator.
void VibrateOnDestroy();

// The user's selected ball skin; 0 when none is selected.
int SelectedUserBallID();
void SupplyCoin(int count);
int SelectedAvatarBestScore();
int SelectedActorScore();
// The game records as one text (empty when no game exists).
std::string GameInfoText();
// Stores the game text in the selected save slot; false when no slot is selected.
bool SaveGameInfoText(const std::string& text);

}  // namespace Client::Rule::Access
