#pragma once
// TrueType faces and their glyphs for one SDL renderer. Each (font file, pixel size, outline)
// is a face; each glyph of a face is rasterised once, white, into a shared atlas texture and
// tinted when drawn, so a colour change costs nothing and changing numbers reuse their
// digits. Internal to the draw system.
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Platform {

struct Glyph {
  int page = -1;      // atlas page; -1: nothing to draw (a space, or a glyph the font lacks)
  SDL_Rect source{};  // pixels in the atlas page
  int offset_x = 0;   // left edge of the picture from the pen position
  int offset_y = 0;   // top edge of the picture from the line's top
  int advance = 0;
};

class FontCache;

class FontFace {
 public:
  FontFace(FontCache& cache, std::shared_ptr<const std::string> bytes, TTF_Font* font, int pixel_size, int outline);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const Glyph& GlyphFor(char32_t codepoint);
  int Kerning(char32_t previous, char32_t next) const;
  int height() const { return height_; }
  int ascent() const { return ascent_; }
  int lineSkip() const { return line_skip_; }
  int pixelSize() const { return pixel_size_; }
  int outline() const { return outline_; }
  // Unique within the run, so a cached layout never outlives the face it was made with.
  std::uint64_t serial() const { return serial_; }

 private:
  Glyph Rasterise(char32_t codepoint);

  FontCache& cache_;
  std::shared_ptr<const std::string> bytes_;  // outlives font_, which reads from it
  TTF_Font* font_;
  int pixel_size_;
  int outline_;
  int height_;
  int ascent_;
  int line_skip_;
  bool kerning_;
  std::uint64_t serial_;
  std::array<Glyph, 128> ascii_{};
  std::array<bool, 128> ascii_ready_{};
  std::unordered_map<char32_t, Glyph> others_;
};

class FontCache {
 public:
  static constexpr int kPageSize = 1024;
  // Beyond these (a window dragged through many sizes makes a face per size) everything is
  // dropped and rasterised again as drawn: one slow frame instead of unbounded growth.
  static constexpr std::size_t kMaxPages = 4;
  static constexpr std::size_t kMaxFaces = 32;

  explicit FontCache(SDL_Renderer* renderer);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // None (an error naming the file, logged once per path) when the font cannot be opened.
  FontFace* Face(std::string_view path, int pixel_size, int outline);

  // Called between frames, when no face or glyph is in use.
  void TrimIfFull();

  SDL_Texture* page(int index) const { return pages_[static_cast<std::size_t>(index)].texture; }
  std::size_t pageCount() const { return pages_.size(); }
  std::size_t faceCount() const { return faces_.size(); }
  std::uint64_t glyphsRasterised() const { return glyphs_rasterised_; }

 private:
  friend class FontFace;
  struct Page {
    SDL_Texture* texture = nullptr;
    int shelf_y = 0;       // top of the current shelf
    int shelf_height = 0;
    int cursor_x = 0;
  };
  // Places a w×h picture in the atlas and uploads it; the page index, or -1 when it fits
  // nowhere (a glyph larger than a page).
  int Pack(SDL_Surface* picture, SDL_Rect* placed);
  bool AddPage();

  SDL_Renderer* renderer_;
  bool ttf_ready_ = false;
  // A face's path, pixel size and outline, looked up with a view of the path: a text draw
  // builds no key string. The order is written out because comparing a tuple of a string
  // with one of a view leans on a three-way comparison that not every compiler accepts.
  using FaceKey = std::tuple<std::string, int, int>;
  using FaceKeyView = std::tuple<std::string_view, int, int>;
  struct FaceKeyLess {
    using is_transparent = void;
    static FaceKeyView View(const FaceKey& key) { return {std::get<0>(key), std::get<1>(key), std::get<2>(key)}; }
    static FaceKeyView View(const FaceKeyView& key) { return key; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      const FaceKeyView x = View(a), y = View(b);
      if (std::get<0>(x) != std::get<0>(y)) return std::get<0>(x) < std::get<0>(y);
      if (std::get<1>(x) != std::get<1>(y)) return std::get<1>(x) < std::get<1>(y);
      return std::get<2>(x) < std::get<2>(y);
    }
  };
  std::map<FaceKey, std::unique_ptr<FontFace>, FaceKeyLess> faces_;
  // Font files read once: faces open them from memory rather than holding a file each.
  std::unordered_map<std::string, std::shared_ptr<const std::string>> files_;
  std::unordered_set<std::string> failures_;
  std::vector<Page> pages_;
  std::uint64_t glyphs_rasterised_ = 0;
};

}  // namespace Platform
