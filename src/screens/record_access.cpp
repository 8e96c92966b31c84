#include "screens/record_access.h"

namespace Client::UI {

// Until the player records land these answer "none", so the screens keep what they show.
OptionValues ReadOptionRecord() { return {}; }

Platform::Sprite BallSkinOf(int) { return {}; }

}  // namespace Client::UI
