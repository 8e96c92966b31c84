#pragma once
// Random identifiers and bearer tokens. A token is "<player_id>.<64 hex digits>" (256 random
// bits after the dot); the store keeps only the SHA-256 of the whole token, and a presented
// token is checked against the stored hash of its player in constant time.
#include <cstdint>
#include <string>
#include <string_view>

namespace Server {

// `bytes` random bytes from the kernel, as lower-case hex.
std::string RandomHex(std::size_t bytes);
// A random number below 2^53: seeds are JSON numbers that a browser reads exactly.
std::uint64_t RandomSeed();
// SHA-256 of `text`, as lower-case hex.
std::string Sha256Hex(std::string_view text);
bool ConstantTimeEqual(std::string_view a, std::string_view b);

struct NewToken {
  std::string player_id;
  std::string token;
  std::string hash;
};
NewToken MakePlayerToken();
// The player id a token claims ("" when it has not the token's shape).
std::string PlayerOfToken(std::string_view token);

}  // namespace Server
