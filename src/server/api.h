#pragma once
// The HTTP API, version 1 (see the README): routes, authentication, limits, CORS and the
// access log, set up on a cpp-httplib server.
#include <httplib.h>

#include "server/metrics.h"
#include "server/rate_limiter.h"
#include "server/settings.h"
#include "server/store.h"
#include "server/verify_pool.h"

namespace Server {

class Api {
 public:
  Api(const Settings& settings, Store& store, Metrics& metrics, VerifyPool& pool);
  void Install(httplib::Server& server);

 private:
  const Settings& settings_;
  Store& store_;
  Metrics& metrics_;
  VerifyPool& pool_;
  RateLimiter limiter_;
};

}  // namespace Server
