#pragma once
// Pictures. A Sprite is a shared, read-only picture loaded from a packaged PNG by resource
// path ("Sprites/ball_01"). Decoding needs no window, so headless runs load the same pictures
// (and fail on the same missing files) as the windowed game; the GPU copy is made by the
// draw system the first time the picture is drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace Platform {

// The decoded pixels of one picture file (32-bit RGBA). Owned by the picture cache and by
// the sprites that share it.
class Picture {
 public:
  Picture(std::string path, SDL_Surface* surface);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  const std::string& path() const { return path_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Never reused within a run: the draw system keys its GPU textures by it.
  std::uint64_t id() const { return id_; }
  SDL_Surface* surface() const { return surface_; }

 private:
  std::string path_;
  SDL_Surface* surface_;
  int width_;
  int height_;
  std::uint64_t id_;
};

class Sprite {
 public:
  Sprite() = default;
  explicit Sprite(std::shared_ptr<const Picture> picture) : picture_(std::move(picture)) {}

  // The picture at a resource path, or none after logging an error naming the file.
  static Sprite Load(std::string_view path);

  explicit operator bool() const { return picture_ != nullptr; }
  bool operator==(const Sprite& o) const { return picture_ == o.picture_; }

  // Empty for none.
  const std::string& path() const;
  int width() const { return picture_ ? picture_->width() : 0; }
  int height() const { return picture_ ? picture_->height() : 0; }
  const Picture* picture() const { return picture_.get(); }

 private:
  std::shared_ptr<const Picture> picture_;
};

// The picture cache: each file is decoded once per run.
class Textures {
 public:
  // Loads the picture now. False, with a message a person understands, when the file is
  // missing or cannot be decoded; start-up checks call this for every picture it needs.
  static bool Preload(std::string_view path, std::string* error);
  // The cached picture, loading it on first use; none (an error logged once per path) when
  // it cannot be loaded.
  static std::shared_ptr<const Picture> Get(std::string_view path);
  // Forgets every picture not held by a sprite and every remembered failure.
  static void Clear();
  static std::size_t cachedCount();
};

}  // namespace Platform
