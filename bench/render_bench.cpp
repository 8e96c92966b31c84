// One frame of drawing through the real SDL2 renderer (offscreen video driver, so no display
// is needed): 400 world sprites and 150 canvas labels whose numbers change every frame, in a
// 540 x 960 window. Target: at most 2 ms per frame (median).
//
// The pictures and the font are generated / copied into a temporary resource folder, so the
// figures do not depend on the game's assets.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/camera.h"
#include "platform/render/draw_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace {

using namespace Platform;

constexpr int kSprites = 400;
constexpr int kLabels = 150;

std::filesystem::path MakeAssets() {
  char pattern[] = "/tmp/volley-render-bench-XXXXXX";
  const std::filesystem::path root = mkdtemp(pattern);
  std::filesystem::create_directories(root / "Sprites");
  std::filesystem::create_directories(root / "Fonts");
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", root / "Fonts/DejaVuSans.ttf");
  for (const auto& [name, size] : {std::pair{"brick", 96}, std::pair{"ball", 64}}) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 230, 230, 230, 255));
    IMG_SavePNG(s, (root / "Sprites" / (std::string(name) + ".png")).c_str());
    SDL_FreeSurface(s);
  }
  return root;
}

struct Fixture {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::filesystem::path assets;

  bool Open(std::string* error) {
    // Before SDL_Init: no display is needed, and none is touched.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return *error = SDL_GetError(), false;
    window = SDL_CreateWindow("bench", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    if (window) renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) return *error = SDL_GetError(), false;
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    std::printf("renderer: %s, 540 x 960\n", info.name);
    assets = MakeAssets();
    Resources::SetRoot(assets);
    return true;
  }
  ~Fixture() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    std::error_code ignored;
    if (!assets.empty()) std::filesystem::remove_all(assets, ignored);
  }
};

Fixture& SharedFixture() {
  static Fixture fixture;
  return fixture;
}

void BuildScene(Engine& engine, std::vector<SpriteRenderer*>& sprites, std::vector<Text*>& labels) {
  GameObject& eye = engine.CreateGameObject("Main Camera");
  eye.SetTag("MainCamera");
  Camera& camera = eye.AddComponent<Camera>();
  camera.SetOrthographicSize(6.4f);
  camera.transform().SetPosition({0, 0, -10});
  for (int i = 0; i < kSprites; ++i) {
    GameObject& object = engine.CreateGameObject("sprite");
    const bool ball = i % 4 == 0;
    object.transform().SetPosition({-3.4f + 0.34f * static_cast<float>(i % 20), -6 + 0.6f * static_cast<float>(i / 20), 0});
    SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
    sprite.SetSprite(ball ? "Sprites/ball" : "Sprites/brick");
    sprite.SetSize(ball ? Vec2{0.3f, 0.3f} : Vec2{0.88f, 0.88f});
    sprite.SetColor(Color::FromHex(0x4AA8FF + static_cast<unsigned>(i) * 0x0301));
    sprite.SetSortingOrder(ball ? 1 : 0);
    sprites.push_back(&sprite);
  }
  Canvas& canvas = engine.CreateGameObject("Canvas").AddComponent<Canvas>();
  for (int i = 0; i < kLabels; ++i) {
    GameObject& object = engine.CreateGameObject("label", &canvas.gameObject());
    Text& label = object.AddComponent<Text>();
    label.rectTransform().SetSize({96, 48});
    label.rectTransform().SetAnchoredPosition(
        {-336 + 96.f * static_cast<float>(i % 8), -600 + 64.f * static_cast<float>(i / 8)});
    label.SetFontSize(34);
    label.SetColor(Color::FromHex(0x111530));
    labels.push_back(&label);
  }
}

// median_ms: the whole frame, from setting the labels to SDL_RenderPresent returning.
// force_finish: also read one pixel back, which waits for the GPU (Mesa's llvmpipe, a CPU
// rasteriser, on a machine without one) to finish the frame's pixels.
void RunFrames(benchmark::State& state, bool force_finish, bool empty_scene = false) {
  Fixture& fixture = SharedFixture();
  std::string error;
  if (!fixture.renderer && !fixture.Open(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Engine engine(1);
  engine.screen().width = 540;
  engine.screen().height = 960;
  DrawSystem& draw = engine.AddSystem<DrawSystem>(engine, fixture.renderer);
  std::vector<SpriteRenderer*> sprites;
  std::vector<Text*> labels;
  if (empty_scene)
    engine.CreateGameObject("Main Camera").AddComponent<Camera>().gameObject().SetTag("MainCamera");
  else
    BuildScene(engine, sprites, labels);

  std::vector<double> frame_ms, engine_ms;
  frame_ms.reserve(100000);
  engine_ms.reserve(100000);
  std::uint32_t pixel = 0;
  int frame = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ++frame;
    for (std::size_t i = 0; i < labels.size(); ++i) labels[i]->SetText(std::to_string((frame * 7 + static_cast<int>(i) * 13) % 1000));
    for (std::size_t i = 0; i < sprites.size(); i += 4) sprites[i]->transform().SetRotation(static_cast<float>(frame));
    engine.Frame(1 / 60.f);
    engine_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    SDL_RenderPresent(fixture.renderer);
    if (force_finish) {
      const SDL_Rect one{0, 0, 1, 1};
      SDL_RenderReadPixels(fixture.renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }
    frame_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  benchmark::DoNotOptimize(pixel);
  std::sort(frame_ms.begin(), frame_ms.end());
  std::sort(engine_ms.begin(), engine_ms.end());
  if (!frame_ms.empty()) {
    state.counters["median_ms"] = frame_ms[frame_ms.size() / 2];
    state.counters["p95_ms"] = frame_ms[frame_ms.size() * 95 / 100];
    // The engine's own share: labels set, the frame run and the draw commands queued,
    // before SDL hands them to the driver at present.
    state.counters["engine_median_ms"] = engine_ms[engine_ms.size() / 2];
  }
  state.counters["sprites"] = draw.stats().sprites;
  state.counters["graphics"] = draw.stats().graphics;
  state.counters["meshes"] = draw.stats().submissions;
  state.counters["batches"] = draw.stats().batches;
  state.counters["glyphs"] = static_cast<double>(draw.stats().glyphsRasterised);
}

void BM_Frame400Sprites150ChangingLabels(benchmark::State& state) { RunFrames(state, false); }
void BM_Frame400Sprites150ChangingLabelsFinished(benchmark::State& state) { RunFrames(state, true); }

// What the renderer costs for a frame with nothing in it but the clear: the floor under the
// figures above on this machine.
void BM_EmptyFrameFinished(benchmark::State& state) { RunFrames(state, true, true); }

BENCHMARK(BM_Frame400Sprites150ChangingLabels)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Frame400Sprites150ChangingLabelsFinished)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_EmptyFrameFinished)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
