// The store page and the two hosted documents are opened through Application::OpenURL, which
// must hand nothing but a web address to the desktop.
#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/log.h"
#include "platform/services/app_settings.h"

namespace {

using Platform::Application;
using Platform::LogCapture;

// Outside a run the application counts as headless: an accepted address is logged, not
// handed to a browser, so these tests open nothing.
TEST(OpenURL, AcceptsOnlyWebAddresses) {
  ASSERT_TRUE(Application::isHeadless());
  const struct {
    const char* url;
    bool opens;
  } cases[] = {
      {"https://volley.example/terms", true},
      {"http://volley.example/privacy", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://volley.example/", false},
      {"mailto:someone@volley.example", false},
      {"", false},
      {" https://volley.example/", false},
      {"--help", false},
      {"https://volley.example/\n--new-window", false},
      {"https://volley.example/\rx", false},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
    if (c.opens) {
      EXPECT_TRUE(log.Contains(Platform::LogLevel::Information, std::string("Open URL ") + c.url)) << c.url;
    } else {
      EXPECT_TRUE(log.ContainsText("Refused to open")) << c.url;
    }
  }
}

TEST(OpenURL, OpensThePackagedAddresses) {
  const auto settings = Platform::AppSettings::LoadPackaged();
  // None is the default: the game then opens nothing (no RATE, its own texts).
  for (const auto& url : {settings.storeUrl, settings.termsUrl, settings.privacyUrl}) {
    if (!url.empty()) {
      EXPECT_TRUE(Application::OpenURL(url)) << url;
    }
  }
}

}  // namespace
