#pragma once
// The screen registries closed over the game's kinds. They add nothing; the rest of the
// game reaches them through their static instances (PageUIManager::instance,
// PopupUIManager::Instance, BackgroundUIManager::instance).
#include "screen_framework/background_ui_manager.h"
#include "screen_framework/page_ui_manager.h"
#include "screen_framework/popup_ui_manager.h"
#include "screens/background_ui.h"
#include "screens/page_ui.h"
#include "screens/popup_ui.h"

namespace Client::UI {

class PageUIManager : public Base::UI::PageUIManager<PageUIType, PageUI> {};
class PopupUIManager : public Base::UI::PopupUIManager<PopupUIType, PopupUI> {};
class BackgroundUIManager : public Base::UI::BackgroundUIManager<BackgroundUIType, BackgroundUI> {};

}  // namespace Client::UI
