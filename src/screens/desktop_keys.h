#pragma once
// The keys of the desktop game, handed out once per frame before the screens' own step:
//
//   Esc (a controller's B)  closes the message box (as its cancel button), else the
//                           topmost popup (as its close or continue button), else asks
//                           the current page (play: pause; a sub-page: back; title: quit?)
//   Enter (A)               confirms the message box; on the play page, launches
//   Pause (Start, P)        on the play page, pauses; on the pause popup, continues
//   anything else           goes to the current page (aiming, the fast button)
//
// While an advertisement card is on screen it takes the keys first.
namespace Client::UI {

namespace DesktopKeys {

// The key presses of this frame, in order.
void Dispatch();

}  // namespace DesktopKeys
}  // namespace Client::UI
