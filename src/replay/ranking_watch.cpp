#include "replay/ranking_watch.h"

#include "platform/application.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/services/ranking_client.h"
#include "platform/translation.h"
#include "replay/replay_store.h"
#include "screens/ranking_page/ranking_page_ui.h"
#include "screens/toast.h"
#include "screens/ui_registries.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#define VOLLEY_CAN_SPAWN 1
extern char** environ;
#endif
#if defined(VOLLEY_CAN_SPAWN) || defined(__EMSCRIPTEN__)
#define VOLLEY_CAN_WATCH 1  // a browser page plays the replay in its own place
#endif
#ifdef __EMSCRIPTEN__
#include "platform/web/web_page.h"
#endif

namespace Client::Replay {

std::optional<std::filesystem::path> ReplayOfScore(const std::filesystem::path& folder, long long score) {
  const auto files = FinishedReplays(folder);
  for (auto it = files.rbegin(); it != files.rend(); ++it)
    if (const auto kept = ResultScore(*it); kept && *kept == score) return *it;
  return std::nullopt;
}

RankingWatch::~RankingWatch() {
#ifdef VOLLEY_CAN_SPAWN
  // The playback window is the player's to close; it is not waited for.
  if (watching_ > 0) waitpid(static_cast<pid_t>(watching_), nullptr, WNOHANG);
#endif
}

void RankingWatch::AfterFrame() {
#ifdef VOLLEY_CAN_WATCH
#ifdef VOLLEY_CAN_SPAWN
  if (watching_ > 0 && waitpid(static_cast<pid_t>(watching_), nullptr, WNOHANG) != 0) watching_ = -1;
#endif
  // Only a window can show a replay.
  if (Platform::Application::isHeadless()) return;
  const auto* pages = UI::PageUIManager::instance;
  auto* ranking = pages ? pages->GetPageUIByType<UI::RankingPageUI>(UI::PageUIType::Ranking) : nullptr;
  if (!ranking || ranking == offered_on_) return;
  offered_on_ = ranking;
  ranking->SetRowAction(std::string(Platform::Tr("WATCH")), [this](const UI::RankingRow& row) -> std::function<void()> {
    if (row.tab != UI::RankingTab::ThisComputer) {
      if (row.game_id.empty() || !Platform::Services::rankingClient()) return {};
      return [this, id = row.game_id] { Download(id); };
    }
    const auto file = ReplayOfScore(folder_, row.score);
    if (!file) return {};
    return [this, path = *file] { Watch(path); };
  });
#else
  (void)offered_on_;
  (void)watching_;
#endif
}

void RankingWatch::Download(const std::string& game_id) {
  Platform::Services::RankingClient* client = Platform::Services::rankingClient();
  if (!client || downloading_) return;
  downloading_ = true;
  UI::Toast::Show(Platform::Tr("Fetching the replay ..."));
  // A downloaded replay is the server's verified one; it is read as any outside file is,
  // by the playback in its own process, and kept beside the queue until the next one.
  const std::filesystem::path file = folder_.parent_path() / "ranking" / "watch" / (game_id + ".txt");
  client->FetchReplay(game_id, [this, file](std::optional<std::string> text, const std::string& error) {
    downloading_ = false;
    std::string why = error;
    if (text) {
      std::error_code ec;
      std::filesystem::remove_all(file.parent_path(), ec);
      std::filesystem::create_directories(file.parent_path(), ec);
      if (WriteWhole(file, *text, &why)) {
        Watch(file);
        return;
      }
    }
    UI::Toast::Show(Platform::Format(Platform::Tr("The replay cannot be watched: {0}"), why));
  });
}

void RankingWatch::Watch(const std::filesystem::path& file) {
#ifdef __EMSCRIPTEN__
  (void)watching_;  // the page leaves for the replay: there is no process to follow
  volley_web_watch(file.string().c_str());
#elif defined(VOLLEY_CAN_SPAWN)
  if (watching_ > 0) return;  // one replay window at a time
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    Platform::Log::Warning("[Replay] cannot find the game's own program to play a replay: " + ec.message());
    return;
  }
  std::string program = self.string();
  std::string option = "--replay";
  std::string path = file.string();
  char* argv[] = {program.data(), option.data(), path.data(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    Platform::Log::Warning("[Replay] the replay could not be started");
    return;
  }
  watching_ = pid;
#else
  (void)file;
#endif
}

}  // namespace Client::Replay
