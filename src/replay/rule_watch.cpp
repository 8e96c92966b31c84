#include "replay/rule_watch.h"

#include "rules/game_rule.h"

namespace Client::Replay {

RuleWatch::~RuleWatch() {
  // The rules go with the "Game" sub scene, which may be gone before the watch.
  if (Rule::GameRule* rule = Rule::GameRule::instance; rule && rule == watched_rule_) {
    rule->onReady.Remove(ready_token_);
    rule->onEndGame.Remove(end_token_);
  }
}

void RuleWatch::Follow() {
  Rule::GameRule* rule = Rule::GameRule::instance;
  if (rule == watched_rule_) return;
  watched_rule_ = rule;
  if (!rule) return;
  ready_token_ = rule->onReady.Add([this] { on_ready_(); });
  end_token_ = rule->onEndGame.Add([this] { on_end_(); });
}

}  // namespace Client::Replay
