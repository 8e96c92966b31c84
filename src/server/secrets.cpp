/*
 * Draws bytes from the kernel and turns them into hex ids, tokens and seeds, with OpenSSL for
 * hashing and comparing. MakePlayerToken builds a token and its hash together. PlayerOfToken later
 * reads the id back from the token's shape alone, which proves nothing until the hash has been
 * compared.
 */
#include "server/secrets.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace Server {
namespace {

void FillRandom(unsigned char* out, std::size_t size) {
  // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop goes on
  // from `done` until the buffer is full.
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = getrandom(out + done, size - done, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("the kernel gave no random bytes");
    }
    done += static_cast<std::size_t>(got);
  }
}

std::string Hex(const unsigned char* data, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    out.push_back(kDigits[data[i] >> 4]);
    out.push_back(kDigits[data[i] & 15]);
  }
  return out;
}

constexpr std::size_t kIdBytes = 8;
constexpr std::size_t kSecretBytes = 32;

bool IsHex(std::string_view text) {
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

std::string RandomHex(std::size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  FillRandom(buffer.data(), bytes);
  return Hex(buffer.data(), bytes);
}

std::uint64_t RandomSeed() {
  unsigned char bytes[8];
  FillRandom(bytes, sizeof bytes);
  std::uint64_t value = 0;
  for (const unsigned char b : bytes) value = (value << 8) | b;
  // Keeping the low 53 of 64 random bits leaves each value from 0 to 2^53 - 1 equally likely.
  return value & ((std::uint64_t{1} << 53) - 1);
}

std::string Sha256Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 failed");
  return Hex(digest, length);
}

bool ConstantTimeEqual(std::string_view a, std::string_view b) {
  // CRYPTO_memcmp takes one length for both sides, so unequal sizes must be turned away first.
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

NewToken MakePlayerToken() {
  NewToken made;
  made.player_id = RandomHex(kIdBytes);
  made.token = made.player_id + "." + RandomHex(kSecretBytes);
  made.hash = Sha256Hex(made.token);
  return made;
}

std::string PlayerOfToken(std::string_view token) {
  const std::size_t id_length = kIdBytes * 2;
  // 16 digits, a dot and 64 digits make 81 characters. The size is tested first so that token[16]
  // exists.
  if (token.size() != id_length + 1 + kSecretBytes * 2 || token[id_length] != '.') return "";
  const std::string_view id = token.substr(0, id_length);
  if (!IsHex(id) || !IsHex(token.substr(id_length + 1))) return "";
  return std::string(id);
}

}  // namespace Server
