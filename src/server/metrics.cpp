#include "server/metrics.h"

#include <sstream>

namespace Server {

const char* RefusedLabel(RefusedFor why) {
  switch (why) {
    case RefusedFor::Referee: return "referee";
    case RefusedFor::Seed: return "seed";
    case RefusedFor::NotFresh: return "not_fresh";
    case RefusedFor::Limits: return "limits";
    case RefusedFor::Attempts: return "attempts";
  }
  return "referee";
}

void Metrics::CountRequest(int status) {
  std::lock_guard lock(mutex_);
  ++requests_[status];
}

void Metrics::Observe(double seconds) {
  for (std::size_t i = 0; i < kBuckets.size(); ++i)
    if (seconds <= kBuckets[i]) ++bucket_counts_[i];
  ++seconds_count_;
  seconds_sum_ += seconds;
}

void Metrics::CountVerified(double seconds) {
  std::lock_guard lock(mutex_);
  ++verified_;
  Observe(seconds);
}

void Metrics::CountRefused(RefusedFor why, double seconds) {
  std::lock_guard lock(mutex_);
  ++refused_[why];
  Observe(seconds);
}

std::string Metrics::Text(std::int64_t queue_depth) {
  std::lock_guard lock(mutex_);
  std::ostringstream out;
  out << "# HELP volley_requests_total HTTP requests answered, by status.\n# TYPE volley_requests_total counter\n";
  for (const auto& [status, count] : requests_)
    out << "volley_requests_total{code=\"" << status << "\"} " << count << "\n";
  out << "# HELP volley_submissions_total Replays accepted into the queue.\n# TYPE volley_submissions_total counter\n"
      << "volley_submissions_total " << submissions_.load() << "\n";
  out << "# HELP volley_verified_total Replays verified by this process.\n# TYPE volley_verified_total counter\n"
      << "volley_verified_total " << verified_ << "\n";
  out << "# HELP volley_refused_total Replays refused by this process, by reason.\n"
      << "# TYPE volley_refused_total counter\n";
  for (const RefusedFor why :
       {RefusedFor::Referee, RefusedFor::Seed, RefusedFor::NotFresh, RefusedFor::Limits, RefusedFor::Attempts})
    out << "volley_refused_total{reason=\"" << RefusedLabel(why) << "\"} " << (refused_.count(why) ? refused_[why] : 0)
        << "\n";
  out << "# HELP volley_verification_seconds Time a verification took.\n"
      << "# TYPE volley_verification_seconds histogram\n";
  for (std::size_t i = 0; i < kBuckets.size(); ++i)
    out << "volley_verification_seconds_bucket{le=\"" << kBuckets[i] << "\"} " << bucket_counts_[i] << "\n";
  out << "volley_verification_seconds_bucket{le=\"+Inf\"} " << seconds_count_ << "\n"
      << "volley_verification_seconds_sum " << seconds_sum_ << "\n"
      << "volley_verification_seconds_count " << seconds_count_ << "\n";
  out << "# HELP volley_queue_depth Replays waiting for or in verification (every process).\n"
      << "# TYPE volley_queue_depth gauge\nvolley_queue_depth " << queue_depth << "\n";
  return out.str();
}

}  // namespace Server
