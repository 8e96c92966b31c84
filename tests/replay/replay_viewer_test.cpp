// A replay watched in the window: the turn playing at the foot of the play page, the end
// page's WATCH AGAIN (the game again from its first turn) and CLOSE, the play page's pause
// button pausing the playback. The viewer runs here as the window runs it, one picture after
// another, without a window.
#include "replay/replay_viewer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/application.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/ui_rect.h"
#include "replay/replay_store.h"
#include "scenes/scene_registration.h"
#include "screens/ui_registries.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Client::Replay::ReplayData;
using Client::Replay::Viewer;
using Platform::Engine;

// Pictures after which a run is given up (a game of this test is a few thousand frames).
constexpr int kMostPictures = 40000;

// What Watch hands back. gave_up is kept apart from status, so a run cut off by the picture limit
// can be told from one that the watcher closed.
struct Watched {
  int status = -1;
  bool gave_up = false;
  // Every progress line shown, each once as it changed.
  std::vector<std::string> progress;
};

// Plays `replay` in a viewer; `watcher` sees the viewer before each picture and may press.
Watched Watch(const ReplayData& replay, const std::function<void(Viewer&, Engine&)>& watcher) {
  // The viewer, the result and the picture count are captured by reference in the callbacks below,
  // so they must stay alive until RunApplication has returned.
  Viewer viewer(replay);
  Watched run;
  int pictures = 0;
  Platform::RunOptions options;
  options.headless = true;
  options.memory_store = true;
  options.on_engine = [](Engine&) { Client::Scenes::RegisterAll(); };
  options.on_started = [&](Engine& engine, std::string*) {
    viewer.Attach(engine);
    return true;
  };
  options.after_frame = [&](Engine& engine) { return viewer.AfterFrame(engine); };
  options.frames_to_run = [&](Engine& engine) {
    // The count goes up first, so 40000 pictures pass and the next one gives up. There is no early
    // return: the watcher and the viewer are still asked once more for that picture.
    if (++pictures > kMostPictures) {
      run.gave_up = true;
      engine.RequestQuit();
    }
    // The watcher goes before FramesToRun, so whatever it presses is already queued when the
    // viewer decides how many frames this picture runs.
    watcher(viewer, engine);
    const int frames = viewer.FramesToRun(engine);
    // Only the last recorded line is compared, so a text that stays on screen is kept once, while
    // "Turn 1 of N" is recorded again when the game restarts after its last turn.
    if (const Platform::Text* line = viewer.progressLine(); line && (run.progress.empty() || run.progress.back() != line->text()))
      run.progress.push_back(line->text());
    return frames;
  };
  run.status = Platform::RunApplication(options);
  EXPECT_FALSE(viewer.player().failed()) << viewer.player().error();
  return run;
}

// Queues a press and a release at the centre of the control, in screen coordinates. The ASSERT
// leaves only this function, so the calling test runs on after a failure.
void Click(Engine& engine, const Platform::GameObject& control) {
  const auto* rect = control.GetComponent<Platform::UIRect>();
  ASSERT_NE(rect, nullptr) << control.name();
  const Platform::Vec2 at = rect->LocalToScreen(rect->rect().center());
  engine.input().Queue(Platform::PointerEvent{Platform::PointerPhase::Down, at});
  engine.input().Queue(Platform::PointerEvent{Platform::PointerPhase::Up, at});
}

void Press(Engine& engine, Platform::Key key) {
  engine.input().Queue(Platform::KeyEvent{key, true});
  engine.input().Queue(Platform::KeyEvent{key, false});
}

// Null when there is no end page or it has no child of that name; the caller must turn that into a
// failure.
const Platform::GameObject* EndPageButton(const Viewer& viewer, const char* name) {
  const Platform::GameObject* page = viewer.endPage();
  const Platform::Transform* button = page ? page->transform().Find(name) : nullptr;
  return button ? &button->gameObject() : nullptr;
}

// Finds the button through the global page manager, not the viewer. The page type is checked
// before the current page is searched, and a button that is present but inactive counts as
// missing.
const Platform::GameObject* PlayPageButton(const char* name) {
  const auto* pages = Client::UI::PageUIManager::instance;
  if (!pages || !pages->IsShowPageByType(Client::UI::PageUIType::Play)) return nullptr;
  const Platform::Transform* button = pages->currPageUI()->gameObject().transform().Find(name);
  return button && button->gameObject().activeInHierarchy() ? &button->gameObject() : nullptr;
}

// "Turn 1 of N" to "Turn N of N", one after another.
std::vector<std::string> EveryTurn(int turns) {
  std::vector<std::string> lines;
  for (int turn = 1; turn <= turns; ++turn)
    lines.push_back("Turn " + std::to_string(turn) + " of " + std::to_string(turns));
  return lines;
}

// Holds one recorded game, made once per suite and only read by the tests. ReplayViewerEnd
// inherits the static set-up, so it records its own game into the same pointer.
class ReplayViewer : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Testing::TempDir dir;
    const auto run = Testing::RunVolley(
        {"--headless", "--autoplay", "1", "--seed", "5", "--data-dir", dir.path().string()});
    // A failed check here leaves replay_ null, which is why each test asserts the pointer before
    // using it.
    ASSERT_EQ(run.status, 0) << run.out;
    const auto files = Client::Replay::FinishedReplays(Client::Replay::ReplayFolder(dir.path()));
    ASSERT_EQ(files.size(), 1u);
    // Read as binary so that no line ending is translated, and read whole, so nothing needs the
    // folder once this function returns.
    std::ifstream in(files[0], std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    auto replay = Client::Replay::Parse(text, &error);
    ASSERT_TRUE(replay) << error;
    replay_ = new ReplayData(std::move(*replay));
  }
  static void TearDownTestSuite() {
    delete replay_;
    // Cleared so that a later suite whose set-up fails finds null and not a deleted replay.
    replay_ = nullptr;
  }
  static ReplayData* replay_;
};

ReplayData* ReplayViewer::replay_ = nullptr;

// How the watcher asks for the replay again, and how the viewer is closed.
struct EndCase {
  const char* name;
  bool by_keys;
};

const EndCase kEnds[] = {{"the end page's buttons", false}, {"Enter and Esc", true}};

class ReplayViewerEnd : public ReplayViewer, public testing::WithParamInterface<EndCase> {};

TEST_P(ReplayViewerEnd, WatchAgainPlaysTheGameFromItsFirstTurnAndCloseEndsTheViewer) {
  ASSERT_NE(replay_, nullptr);
  const bool by_keys = GetParam().by_keys;
  int end_pages = 0;
  bool was_shown = false;
  const Watched run = Watch(*replay_, [&](Viewer& viewer, Engine& engine) {
    const bool shown = viewer.endPageShown();
    // The watcher runs before every picture, also while the end page stays up. Acting only on the
    // change from hidden to shown gives each showing a single press.
    if (shown && !was_shown) {
      ++end_pages;
      EXPECT_EQ(viewer.player().turnNow(), replay_->turnCount());
      EXPECT_TRUE(viewer.player().done());
      // The first showing asks for the replay again, the second closes the viewer.
      const char* button = end_pages == 1 ? "WatchAgain" : "Close";
      if (by_keys) {
        Press(engine, end_pages == 1 ? Platform::Key::Enter : Platform::Key::Escape);
      } else if (const Platform::GameObject* control = EndPageButton(viewer, button)) {
        Click(engine, *control);
      } else {
        ADD_FAILURE() << "no " << button << " on the end page";
        // Without the button nothing would close the viewer, so quit now and don't run on to the
        // picture limit.
        engine.RequestQuit();
      }
    }
    // Updated on every picture, since the second showing counts only if the page was seen hidden
    // in between.
    was_shown = shown;
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_FALSE(run.gave_up) << "the viewer was not closed";
  EXPECT_EQ(end_pages, 2);
  // Every turn twice over, in order: once, and again from the first.
  std::vector<std::string> twice = EveryTurn(replay_->turnCount());
  // A separate copy, because a vector may not insert a range of its own elements into itself.
  const std::vector<std::string> once = twice;
  twice.insert(twice.end(), once.begin(), once.end());
  // For three turns this is 1, 2, 3, 1, 2, 3. The recorded game needs more than one turn: with a
  // single one the line would not change at the restart and would be recorded once.
  EXPECT_EQ(run.progress, twice);
}

INSTANTIATE_TEST_SUITE_P(Ends, ReplayViewerEnd, testing::ValuesIn(kEnds),
                         [](const testing::TestParamInfo<EndCase>& test) {
                           std::string name;
                           // GoogleTest takes only letters, digits and underscores here, so "the
                           // end page's buttons" becomes "the_end_page_s_buttons". The cast
                           // matters because isalnum is undefined for negative values.
                           for (const char* c = test.param.name; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

TEST_F(ReplayViewer, ThePlayPagesPauseButtonPausesThePlaybackAsSpaceDoes) {
  ASSERT_NE(replay_, nullptr);
  // Each picture handles one stage, so the effect of a click is checked on the picture after the
  // one that queued it.
  enum class Stage { Waiting, Paused, Held, GoingOn, Done } stage = Stage::Waiting;
  int held_pictures = 0;
  std::uint64_t paused_at = 0;
  const Watched run = Watch(*replay_, [&](Viewer& viewer, Engine& engine) {
    const Platform::Text* line = viewer.progressLine();
    switch (stage) {
      case Stage::Waiting:
        // The recorded game must have at least three turns, or the stage stays at Waiting and the
        // test fails.
        if (line && line->text() == "Turn 3 of " + std::to_string(replay_->turnCount())) {
          const Platform::GameObject* pause = PlayPageButton("Pause");
          // A failed ASSERT returns from this call of the watcher only; the playback goes on and
          // the same stage is tried again at the next picture.
          ASSERT_NE(pause, nullptr);
          Click(engine, *pause);
          stage = Stage::Paused;
        }
        break;
      case Stage::Paused:
        EXPECT_TRUE(viewer.player().paused());
        EXPECT_EQ(viewer.keysText().rfind("PAUSED", 0), 0u) << viewer.keysText();
        // The frame count as the pause is first seen; each held picture is compared with it.
        paused_at = engine.time().frameCount;
        stage = Stage::Held;
        break;
      case Stage::Held:
        // No frame runs while paused, however long the watcher waits.
        EXPECT_EQ(engine.time().frameCount, paused_at);
        // The click that resumes is sent on the 300th held picture, and the button is looked up
        // afresh to show that it remains usable during the pause.
        if (++held_pictures == 300) {
          const Platform::GameObject* pause = PlayPageButton("Pause");
          ASSERT_NE(pause, nullptr) << "the pause button is gone while paused";
          Click(engine, *pause);
          stage = Stage::GoingOn;
        }
        break;
      case Stage::GoingOn:
        EXPECT_FALSE(viewer.player().paused());
        stage = Stage::Done;
        break;
      case Stage::Done:
        // Nothing is pressed until the pause has been checked in full, so the run can end normally
        // only after every stage.
        if (viewer.endPageShown()) Press(engine, Platform::Key::Escape);
        break;
    }
  });
  EXPECT_EQ(stage, Stage::Done);
  EXPECT_EQ(run.status, 0);
  EXPECT_FALSE(run.gave_up);
  EXPECT_EQ(run.progress, EveryTurn(replay_->turnCount())) << "the playback went on where it was paused";
}

}  // namespace
