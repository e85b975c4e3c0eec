#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/LinkOpener.h"
#include "common/LogCapture.h"
#include "platform/services/PlatformIdentity.h"

namespace sb {
namespace {

TEST(PlatformIdentity, SdlNamesMapToTheKindsTheGameTellsApart) {
  EXPECT_EQ(platformFromName("Android"), PlatformKind::Android);
  EXPECT_EQ(platformFromName("iOS"), PlatformKind::IPhone);
  for (const char* other : {"Linux", "Windows", "Mac OS X", "android", "", "tvOS"}) {
    EXPECT_EQ(platformFromName(other), PlatformKind::Other) << other;
  }
}

TEST(PlatformIdentity, OverrideWinsUntilCleared) {
  setPlatformOverride(PlatformKind::IPhone);
  EXPECT_EQ(currentPlatform(), PlatformKind::IPhone);
  setPlatformOverride(PlatformKind::Android);
  EXPECT_EQ(currentPlatform(), PlatformKind::Android);
  setPlatformOverride(std::nullopt);
  EXPECT_EQ(currentPlatform(), PlatformKind::Other);  // the tests run on a desktop system
}

class OpenLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLinkOpener([this](const std::string& url) {
      opened.push_back(url);
      return answer;
    });
  }
  void TearDown() override {
    setLinkOpener({});
    setPlatformOverride(std::nullopt);
  }
  std::vector<std::string> opened;
  bool answer = true;
  sbtest::LogCapture log;
};

TEST_F(OpenLinkTest, OnlyWebAndTheLocalStoreSchemesAreOpened) {
  using P = PlatformKind;
  struct Case {
    std::string url;
    P platform;
    bool opens;
  };
  const Case cases[] = {
      {"http://example.com", P::Other, true},
      {"https://example.com/game?id=1#top", P::Other, true},
      {"HTTPS://Example.COM/x", P::Android, true},
      {"https://user@example.com:8443/x", P::IPhone, true},
      {"http://[::1]:8080/", P::Other, true},
      {"market://details?id=com.example.game", P::Android, true},
      {"MARKET://details?id=com.example.game", P::Android, true},
      {"itms-apps://itunes.apple.com/app/id123", P::IPhone, true},
      {"market://details?id=com.example.game", P::IPhone, false},
      {"market://details?id=com.example.game", P::Other, false},
      {"itms-apps://itunes.apple.com/app/id123", P::Android, false},
      {"market://", P::Android, false},
      {"file:///etc/passwd", P::Other, false},
      {"javascript:alert(1)", P::Other, false},
      {"mailto:someone@example.com", P::Other, false},
      {"intent://scan/#Intent;scheme=zxing;end", P::Android, false},
      {"", P::Other, false},
      {"example.com", P::Other, false},
      {"//example.com/x", P::Other, false},
      {"http:example.com", P::Other, false},
      {"http://", P::Other, false},
      {"https:///path", P::Other, false},
      {"http://user@/x", P::Other, false},
      {"http://example.com:99999/", P::Other, false},
      {"http://example.com:80x/", P::Other, false},
      {"http://[::1/", P::Other, false},
      {"http://exa mple.com/", P::Other, false},
      {"http://example.com/ --new-window", P::Other, false},
      {"http://example.com/\nSet-Cookie: x", P::Other, false},
      {"http://example.com/\r", P::Other, false},
      {std::string("http://example.com/\0x", 21), P::Other, false},
      {"http://example.com/\x7f", P::Other, false},
      {"http://ex\xc3\xa4mple.com/", P::Other, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    opened.clear();
    log.clear();
    setPlatformOverride(c.platform);
    EXPECT_EQ(openLink(c.url), c.opens);
    if (c.opens) {
      ASSERT_EQ(opened.size(), 1u);
      EXPECT_EQ(opened[0], c.url);
      EXPECT_TRUE(log.lines().empty());
    } else {
      EXPECT_TRUE(opened.empty());
      // Named first: GCC 12 at -O3 takes "'" put in front of a temporary string for an
      // overlapping copy (-Wrestrict).
      const std::string start = c.url.substr(0, 7);
      EXPECT_TRUE(log.has({"refused", "'" + start})) << "message names the address";
    }
  }
}

TEST_F(OpenLinkTest, RefusalShowsControlBytesEscapedAndHidesPasswords) {
  EXPECT_FALSE(openLink("http://example.com/a\nb"));
  EXPECT_TRUE(log.has({"'http://example.com/a\\x0Ab'"}));
  EXPECT_FALSE(openLink("ftp://user:secret@example.com/"));
  EXPECT_TRUE(log.has({"'ftp://***@example.com/'"}));
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("secret"), std::string::npos);
}

TEST_F(OpenLinkTest, OpenerFailureIsReported) {
  answer = false;
  EXPECT_FALSE(openLink("https://example.com/"));
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace sb
