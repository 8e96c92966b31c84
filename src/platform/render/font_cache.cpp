/*
 * Turns font files into glyph pictures packed in shared atlas textures. A request for a face reads
 * the file's bytes once and opens them at a given size and outline; the face then rasterises a
 * glyph on first use, hands the surface to the cache's packer and keeps the resulting page index
 * and rectangle. Faces and pages are therefore tied together and dropped together, either between
 * frames when a limit is passed or at destruction.
 */
#include "platform/render/font_cache.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/format.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace Platform {
namespace {

constexpr int kPadding = 1;  // transparent pixels around each glyph: no bleeding when filtered

// Counts from 1, so 0 never belongs to a face until the counter wraps.
std::uint64_t NextFaceSerial() {
  static std::uint64_t next = 0;
  return ++next;
}

}  // namespace

// Takes over `font`, which the destructor closes, but shares `bytes` with the cache's file table
// and other sizes of the same file.
FontFace::FontFace(FontCache& cache, std::shared_ptr<const std::string> bytes, TTF_Font* font, int pixel_size,
                   int outline)
    : cache_(cache),
      bytes_(std::move(bytes)),
      font_(font),
      pixel_size_(pixel_size),
      outline_(outline),
      height_(TTF_FontHeight(font)),
      ascent_(TTF_FontAscent(font)),
      line_skip_(TTF_FontLineSkip(font)),
      kerning_(TTF_GetFontKerning(font) != 0),
      serial_(NextFaceSerial()) {}

// The body runs before the members are destroyed, so `bytes_` is still there while the font
// closes.
FontFace::~FontFace() { TTF_CloseFont(font_); }

// Blank and failed glyphs are stored too, so they are not tried again on each draw. The reference
// stays valid as more glyphs are added, because rehashing an unordered_map does not move its
// elements, but it ends with the face.
const Glyph& FontFace::GlyphFor(char32_t codepoint) {
  if (codepoint < 128) {
    if (!ascii_ready_[codepoint]) {
      ascii_[codepoint] = Rasterise(codepoint);
      ascii_ready_[codepoint] = true;
    }
    return ascii_[codepoint];
  }
  if (const auto found = others_.find(codepoint); found != others_.end()) return found->second;
  return others_.emplace(codepoint, Rasterise(codepoint)).first->second;
}

// A `previous` of 0 means there is no glyph before this one.
int FontFace::Kerning(char32_t previous, char32_t next) const {
  if (!kerning_ || previous == 0) return 0;
  return TTF_GetFontKerningSizeGlyphs32(font_, previous, next);
}

Glyph FontFace::Rasterise(char32_t codepoint) {
  Glyph glyph;
  int min_x = 0, max_x = 0, min_y = 0, max_y = 0, advance = 0;
  if (TTF_GlyphMetrics32(font_, codepoint, &min_x, &max_x, &min_y, &max_y, &advance) != 0) return glyph;
  glyph.advance = advance;
  // The advance is already set, so blanks still move the pen while taking no atlas space.
  if (codepoint == ' ' || codepoint == '\t' || codepoint == 0xA0 || max_x <= min_x) return glyph;
  SDL_Surface* picture = TTF_RenderGlyph32_Blended(font_, codepoint, SDL_Color{255, 255, 255, 255});
  if (!picture) return glyph;
  // Counted before packing. The draw system compares this total between frames to notice that
  // atlas textures may have changed.
  ++cache_.glyphs_rasterised_;
  // SDL_ttf draws a lone glyph with the pen at max(0, -min_x); an outline grows the picture
  // by the outline on every side.
  glyph.offset_x = std::min(0, min_x) - outline_;
  // With outline 1, a min_x of -2 gives offset_x -3, while a min_x of 3 gives -1, since the
  // picture itself then holds the left gap.
  glyph.offset_y = -outline_;
  glyph.page = cache_.Pack(picture, &glyph.source);
  SDL_FreeSurface(picture);
  return glyph;
}

FontCache::FontCache(SDL_Renderer* renderer) : renderer_(renderer) {
  ttf_ready_ = TTF_Init() == 0;
  if (!ttf_ready_) Log::Error(Format("Cannot start the font renderer: {0}", TTF_GetError()));
}

// Faces go first: their fonts must be closed before TTF_Quit.
FontCache::~FontCache() {
  faces_.clear();
  for (const Page& page : pages_)
    if (page.texture) SDL_DestroyTexture(page.texture);
  if (ttf_ready_) TTF_Quit();
}

FontFace* FontCache::Face(std::string_view path, int pixel_size, int outline) {
  if (!ttf_ready_) return nullptr;
  if (const auto found = faces_.find(FaceKeyView(path, pixel_size, outline)); found != faces_.end())
    return found->second.get();
  FaceKey key(std::string(path), pixel_size, outline);
  const std::string& resource = std::get<0>(key);
  // Failures are kept by path alone, so one failed size blocks further sizes of that font, though
  // faces already open are still found above.
  if (failures_.count(resource)) return nullptr;
  auto file = files_.find(resource);
  if (file == files_.end()) {
    const auto found = Resources::Find(resource, {".ttf", ".otf"});
    std::ifstream in;
    if (found) in.open(*found, std::ios::binary);
    if (!found || !in) {
      Log::Error(Format("Missing font \"{0}\": there is no {0}.ttf under {1}", resource, Resources::Root().string()));
      failures_.insert(resource);
      return nullptr;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    file = files_.emplace(resource, std::make_shared<const std::string>(bytes.str())).first;
  }
  const std::string& bytes = *file->second;
  // SDL reads this memory in place without copying, which is why the face holds a share of the
  // string.
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL_ttf close `source` itself, even when opening fails.
  TTF_Font* font = source ? TTF_OpenFontRW(source, 1, pixel_size) : nullptr;
  if (!font) {
    Log::Error(Format("Cannot open font {0}: {1}", resource, TTF_GetError()));
    failures_.insert(resource);
    return nullptr;
  }
  if (outline > 0) TTF_SetFontOutline(font, outline);
  auto face = std::make_unique<FontFace>(*this, file->second, font, pixel_size, outline);
  FontFace* raw = face.get();
  // `resource` refers into `key`, so it must not be used after this move.
  faces_.emplace(std::move(key), std::move(face));
  return raw;
}

// Exactly 4 pages or 32 faces are still kept; one more of either clears both, since cached glyphs
// hold page indices. File bytes stay, so reopening a face needs no disk read.
void FontCache::TrimIfFull() {
  if (pages_.size() <= kMaxPages && faces_.size() <= kMaxFaces) return;
  faces_.clear();
  for (const Page& page : pages_)
    if (page.texture) SDL_DestroyTexture(page.texture);
  pages_.clear();
}

bool FontCache::AddPage() {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
  if (!texture) {
    Log::Error(Format("Cannot make a glyph atlas: {0}", SDL_GetError()));
    return false;
  }
  // A new texture's pixels are undefined; the gaps between glyphs must be transparent.
  const std::vector<Uint32> clear(static_cast<std::size_t>(kPageSize) * kPageSize, 0);
  SDL_UpdateTexture(texture, nullptr, clear.data(), kPageSize * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  pages_.push_back({texture, 0, 0, 0});
  return true;
}

// Fills the last page in rows, left to right, each as tall as its tallest glyph. With cursor_x at
// 1000, a picture 30 wide needs 32 and would end at 1032, past 1024, so it starts a new row.
int FontCache::Pack(SDL_Surface* picture, SDL_Rect* placed) {
  const int w = picture->w + 2 * kPadding, h = picture->h + 2 * kPadding;
  if (w > kPageSize || h > kPageSize) return -1;
  if (pages_.empty() && !AddPage()) return -1;
  Page* page = &pages_.back();
  if (page->cursor_x + w > kPageSize) {  // next shelf
    page->shelf_y += page->shelf_height;
    page->shelf_height = 0;
    page->cursor_x = 0;
  }
  if (page->shelf_y + h > kPageSize) {
    // Earlier pages are not revisited, so the space left at their bottom stays unused.
    if (!AddPage()) return -1;
    page = &pages_.back();
  }
  const SDL_Rect target{page->cursor_x + kPadding, page->shelf_y + kPadding, picture->w, picture->h};
  SDL_Surface* argb = picture->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? picture
                          : SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return -1;
  SDL_UpdateTexture(page->texture, &target, argb->pixels, argb->pitch);
  if (argb != picture) SDL_FreeSurface(argb);
  page->cursor_x += w;
  page->shelf_height = std::max(page->shelf_height, h);
  *placed = target;
  return static_cast<int>(pages_.size()) - 1;
}

}  // namespace Platform
