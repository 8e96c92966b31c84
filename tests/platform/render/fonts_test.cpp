/*
 * Checks that Fonts::Preload accepts a real font and, for a missing or unreadable file, returns
 * false with a message naming it.
 */
#include "platform/render/fonts.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/render_test_support.h"

namespace Platform {
namespace {

TEST(FontsTest, PreloadOpensTheFontOrSaysWhichFileIsWrong) {
  Testing::TempAssets assets;  // has Fonts/DejaVuSans.ttf
  std::string error;
  EXPECT_TRUE(Fonts::Preload("Fonts/DejaVuSans", &error)) << error;

  EXPECT_FALSE(Fonts::Preload("Fonts/Missing", &error));
  EXPECT_NE(error.find("Fonts/Missing.ttf"), std::string::npos) << error;

  std::ofstream(assets.root() / "Fonts/Broken.ttf") << "not a font";
  // The file exists but does not parse; a message left over from Missing.ttf would not pass the
  // next check.
  EXPECT_FALSE(Fonts::Preload("Fonts/Broken", &error));
  EXPECT_NE(error.find("Broken.ttf"), std::string::npos) << error;
}

}  // namespace
}  // namespace Platform
