/*
 * Runs a replay text through the client's verifier and copies its verdict, field by field, into
 * the struct the server side uses.
 */
#include "server/referee.h"

#include "replay/replay_verify.h"

namespace Server {

ChildVerdict Referee(std::string_view text) {
  const Client::Replay::Verdict found = Client::Replay::VerifyReplayText(text);
  // A new field needs its own line here to get across.
  ChildVerdict verdict;
  verdict.verified = found.verified;
  verdict.reason = found.reason;
  verdict.result_line = found.result_line;
  verdict.seed = found.seed;
  verdict.first_draws = found.first_draws;
  verdict.score = found.score;
  verdict.level = found.level;
  verdict.turns = found.turns;
  verdict.frames = found.frames;
  return verdict;
}

}  // namespace Server


