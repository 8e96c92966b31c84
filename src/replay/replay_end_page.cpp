/*
 * Lays out the page that closes a replay: a backdrop, a heading, the score, the number of turns
 * and two buttons. BuildEndPage hangs everything under one new root, gives each button its
 * callback and returns pointers for later use.
 */
#include "replay/replay_end_page.h"

#include "platform/format.h"
#include "platform/translation.h"
#include "platform/ui/text.h"
#include "scenes/ui_pages_layout.h"

namespace Client::Replay {

using namespace Scenes::PageLayout;

EndPage BuildEndPage(Platform::GameObject& pages, int score, int turns, std::function<void()> on_watch_again,
                     std::function<void()> on_close) {
  Platform::GameObject& root = Kit::FullScreen(pages, "ReplayEndPage").gameObject();
  FullBackdrop(root, Style::kBackground);

  Platform::Text& heading = Kit::Label(root, "Heading", Platform::Tr("END OF THE REPLAY"), Style::kHeading, {680, 80});
  Pin(heading.rectTransform(), kCentre, {360, 330});

  // The caption and the number are children of this box, so pinning the box places both.
  Platform::UIRect& score_box = Kit::Node(root, "Score", {480, 140});
  Pin(score_box, kCentre, {360, 500});
  Kit::Label(score_box.gameObject(), "Caption", Platform::Tr("SCORE"), Style::kSmall, {480, 36}, {0, 44});
  Kit::Label(score_box.gameObject(), "Value", Platform::Translation::GroupedNumber(score), Style::kScore, {480, 90}, {0, -16});

  // `turns` must not be negative: the cast would make a huge count of it.
  Platform::Text& length = Kit::Label(root, "Turns", Platform::Format(Platform::TrN("{0} turn", "{0} turns", static_cast<std::uint64_t>(turns)),
                                                          Platform::Translation::GroupedNumber(turns)),
                                      Style::kBody, {480, 50});
  Pin(length.rectTransform(), kCentre, {360, 620});

  const auto again = Kit::WideButton(root, "WatchAgain", Kit::ButtonStyle::Primary, Platform::Tr("WATCH AGAIN"), Style::kIconRestart,
                                     {}, {520, 128});
  Pin(*again.root, kCentre, {360, 780});
  // The callback is moved away here, so the parameter must not be used again below.
  OnClick(again, std::move(on_watch_again));

  const auto close =
      Kit::WideButton(root, "Close", Kit::ButtonStyle::Secondary, Platform::Tr("CLOSE"), Style::kIconClose, {}, {520, 112});
  Pin(*close.root, kCentre, {360, 932});
  OnClick(close, std::move(on_close));

  // These pointers only borrow: the objects belong to the tree under `pages`.
  return {&root, again.button, close.button};
}

}  // namespace Client::Replay
