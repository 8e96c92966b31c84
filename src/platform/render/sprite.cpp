#include "platform/render/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unordered_map>
#include <unordered_set>

#include "platform/asset_check.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace Platform {
namespace {

std::uint64_t NextPictureId() {
  static std::uint64_t next = 0;
  return ++next;
}

// Decoded pictures live as long as the process: they are immutable copies of packaged files,
// shared by every engine of the run (tests build many).
struct PictureCache {
  std::unordered_map<std::string, std::shared_ptr<const Picture>> pictures;
  std::unordered_set<std::string> failures;
};

PictureCache& Cache() {
  static PictureCache cache;
  return cache;
}

std::shared_ptr<const Picture> Decode(std::string_view path, std::string* error) {
  const auto file = Resources::Find(path, {".png"});
  if (!file) {
    *error = Format("Missing picture \"{0}\": there is no {0}.png under {1}", path, Resources::Root().string());
    return nullptr;
  }
  if (const std::string damage = FileDamage(*file); !damage.empty()) {
    *error = Format("Cannot read picture {0}: {1}", file->string(), damage);
    return nullptr;
  }
  // Read as the PNG it is: left to guess, the loader takes a file that is none for another
  // format and makes a picture of it.
  SDL_Surface* loaded = IMG_LoadTyped_RW(SDL_RWFromFile(file->c_str(), "rb"), 1, "PNG");
  if (!loaded) {
    *error = Format("Cannot read picture {0}: {1}", file->string(), IMG_GetError());
    return nullptr;
  }
  // One pixel layout for everything keeps texture uploads and pixel tests simple.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    *error = Format("Cannot convert picture {0}: {1}", file->string(), SDL_GetError());
    return nullptr;
  }
  return std::make_shared<const Picture>(std::string(path), rgba);
}

}  // namespace

Picture::Picture(std::string path, SDL_Surface* surface)
    : path_(std::move(path)), surface_(surface), width_(surface->w), height_(surface->h), id_(NextPictureId()) {}

Picture::~Picture() { SDL_FreeSurface(surface_); }

const std::string& Sprite::path() const {
  // Static, so that a sprite without a picture can still return a reference.
  static const std::string none;
  return picture_ ? picture_->path() : none;
}

Sprite Sprite::Load(std::string_view path) { return Sprite(Textures::Get(path)); }

bool Textures::Preload(std::string_view path, std::string* error) {
  auto& cache = Cache();
  const std::string key(path);
  if (cache.pictures.count(key)) return true;
  std::string message;
  auto picture = Decode(path, &message);
  if (!picture) {
    // Reported once, here or by the caller; a later Get of the same picture says nothing more.
    if (error) {
      *error = message;
    } else {
      Log::Error(message);
    }
    cache.failures.insert(key);
    return false;
  }
  cache.failures.erase(key);
  cache.pictures.emplace(key, std::move(picture));
  return true;
}

std::shared_ptr<const Picture> Textures::Get(std::string_view path) {
  auto& cache = Cache();
  const std::string key(path);
  if (const auto found = cache.pictures.find(key); found != cache.pictures.end()) return found->second;
  if (cache.failures.count(key)) return nullptr;
  std::string message;
  auto picture = Decode(path, &message);
  if (!picture) {
    Log::Error(message);
    cache.failures.insert(key);
    return nullptr;
  }
  cache.pictures.emplace(key, picture);
  return picture;
}

// Pictures still held by sprites survive, but loading the same path afterwards decodes a second
// copy with a new id, so old and new sprites compare unequal.
void Textures::Clear() {
  auto& cache = Cache();
  cache.pictures.clear();
  cache.failures.clear();
}

std::size_t Textures::cachedCount() { return Cache().pictures.size(); }

}  // namespace Platform
