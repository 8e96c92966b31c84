#include "scene_flow/game/lobby_state.h"

#include "platform/application.h"
#include "platform/expect.h"
#include "platform/format.h"
#include "platform/handle.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/services/services.h"
#include "platform/translation.h"
#include "scene_flow/game/game_flow_access.h"
#include "scene_flow/game/game_fsm.h"
#include "scene_flow/game/option_dialog.h"
#include "scene_flow/game/screen_fader.h"
#include "screens/document_popup_ui.h"
#include "screens/terms_popup_ui.h"
#include "screens/toast.h"

namespace Client::Scene::Game {

namespace Services = Platform::Services;

namespace {

constexpr std::string_view kTermsText = "Texts/terms";
constexpr std::string_view kPrivacyText = "Texts/privacy";

// An address the desktop could not open is shown, so the player can go there themselves.
void OpenAddress(const std::string& url) {
  if (!Platform::Application::OpenURL(url)) UI::Toast::Show(Platform::Format(Platform::Tr("Could not open {0}"), url));
}

// A document: at its web address when this build or the settings name one, else the game's
// own text of it in the player's language (the English one when it has no translation), on
// a page of its own.
void OpenDocument(const std::string& url, std::string_view title, std::string_view asset) {
  if (!url.empty()) {
    OpenAddress(url);
    return;
  }
  const std::optional<std::string> text = Platform::Resources::LoadText(asset, Platform::Translation::Current());
  if (!text) {
    const std::string why = Platform::Format("{0} cannot be shown: {1}.txt is missing from the game's files under {2}",
                                             title, asset, Platform::Resources::Root().string());
    Platform::Log::Error(why);
    Access::ShowMessage(why);
    return;
  }
  auto* popup = Access::OpenPopup<UI::DocumentPopupUI>(UI::PopupUIType::Document);
  if (!popup) return;
  popup->Show(title, *text);
  popup->onClose = [] { Access::ClosePopup(UI::PopupUIType::Document); };
}

}  // namespace

void LobbyState::StateEnter() {
  if (Access::IsConsentPrivacy()) {
    SetUpServices();
  } else {
    // The handle lets an answer that arrives after this object has gone be dropped. Entry does not
    // wait for the answer: the title page is requested below either way.
    Services::privacy().RequestRegionStatus(
        [self = Platform::Handle<LobbyState>(this)](Services::RegionStatus status) {
          if (LobbyState* lobby = self.get()) lobby->OnRegionStatus(status);
        });
  }
  // This class listens to two kinds of page, so the cast names the interface handed to the title
  // page.
  Access::ShowPage(UI::PageUIType::Title, static_cast<UI::TitlePageEventListener*>(this));
  FadeOutIfCovered();
}

void LobbyState::OnRegionStatus(Services::RegionStatus status) {
  if (status == Services::RegionStatus::InsideEea) {
    OpenTerms();
    return;
  }
  Access::ContentPrivacy();
  SetUpServices();
}

void LobbyState::OpenTerms() {
  UI::TermsPopupUI* terms = Access::OpenPopup<UI::TermsPopupUI>(UI::PopupUIType::Terms);
  if (!terms) return;
  terms->onTerms = [] { OpenDocument(Services::settings().termsUrl, Platform::Tr("Terms of Use"), kTermsText); };
  terms->onPrivacy = [] { OpenDocument(Services::settings().privacyUrl, Platform::Tr("Privacy Policy"), kPrivacyText); };
  terms->onAgree = [self = Platform::Handle<LobbyState>(this)] {
    Access::ContentPrivacy();
    if (LobbyState* lobby = self.get()) lobby->SetUpServices();
    Access::ClosePopup(UI::PopupUIType::Terms);
  };
  terms->onClose = [] { Platform::Application::Quit(); };
}

void LobbyState::SetUpServices() {
  InitAdvertice();
  InitGameService();
  InitAnalytics();
}

void LobbyState::InitAdvertice() {
  // Consent is passed on before the two loads below, so the advertisement requests are made with
  // it already in place.
  Services::privacy().SetDataPrivacyConsent(true);
  auto& ads = Services::advertisements();
  ads.GrantConsent();
  ads.LoadInterstitial();
  ads.LoadRewarded();
}

void LobbyState::InitGameService() {
  auto& leaderboard = Services::leaderboard();
  // The flag marks an attempt, not a success: entering the lobby again does not retry a failed
  // sign-in, but pressing the ranking button does.
  if (leaderboard.IsInitialized() || try_init_game_serveice_) return;
  leaderboard.Initialize();
  try_init_game_serveice_ = true;
}

void LobbyState::InitAnalytics() {
  if (try_init_analytics_->load()) return;
  // Runs on the check's own thread: only the collection switch and the flag, both atomic.
  Services::Analytics& analytics = Services::analytics();
  analytics.CheckDependenciesAsync([&analytics, flag = try_init_analytics_](Services::DependencyStatus) {
    analytics.SetCollectionEnabled(true);
    flag->store(true);
  });
}

void LobbyState::OnPlay() {
  FadeInThen([] {
    // The fade ends frames later: the scene may have been unloaded meanwhile.
    if (GameFSM* fsm = GameFSM::instance) fsm->SetNextState(FSMType::Play);
  });
}

void LobbyState::OnSelectBall() {
  VOLLEY_PRESENT(GameFSM::instance)->SetNextState(FSMType::SelectBall);  // the page's button: the flow shows it
}

// Without a store address the title page has no RATE button.
void LobbyState::OnRate() {
  if (!Services::settings().storeUrl.empty()) OpenAddress(Services::settings().storeUrl);
}

void LobbyState::OnOption() { OpenOptionDialog(); }

void LobbyState::OnRanking() {
  auto& leaderboard = Services::leaderboard();
  // The local board signs in at once, so one press both signs in and shows it.
  if (!leaderboard.IsInitialized()) leaderboard.Initialize();
  // The second check catches a sign-in that has not completed. In that case, or when the board
  // cannot be shown, the title page stays up.
  if (!leaderboard.IsInitialized() || !leaderboard.ShowLeaderboard()) return;
  Access::ShowPage(UI::PageUIType::Ranking, static_cast<UI::RankingPageEventListener*>(this));
}

void LobbyState::OnRankingPlayToday() {
  // The day's field is the server's: without it there is nothing to play.
  if (!Services::leaderboard().PlayToday()) {
    UI::Toast::Show(Platform::Tr("Today's field needs the ranking server: it cannot be reached now"));
    return;
  }
  OnPlay();
}

void LobbyState::OnRankingBack() {
  Access::ShowPage(UI::PageUIType::Title, static_cast<UI::TitlePageEventListener*>(this));
}

}  // namespace Client::Scene::Game
