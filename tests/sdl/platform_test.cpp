// Message boxes and the device language on the desktop.
#include "pw/log.h"
#include "pw/sdl_backend.h"
#include "pw/trace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// The code is the two letters before the first separator ('_', '-', '.' or '@') or the end, in
// lower case. Anything else gives an empty string: three letters as in "fil", one as in "C", a
// digit as in "e1", or nothing before the separator.
TEST(LanguageCode, TakesTheTwoLetterCodeOfALocale) {
  struct Case {
    const char* locale;
    const char* code;
  } cases[] = {
      {"en", "en"},   {"FR", "fr"},          {"pt_BR.UTF-8", "pt"}, {"de-AT", "de"}, {"sr@latin", "sr"},
      {"es.UTF-8", "es"}, {"fil", ""},       {"C", ""},             {"POSIX", ""},   {"", ""},
      {"e1", ""},     {"_US", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(pw::language_code(c.locale), c.code) << c.locale;
}

// The system's preferred locales come from the environment on this platform.
class LocaleEnvironment : public ::testing::Test {
 protected:
  // Clears the variables so that the machine's own language cannot decide a result. An unset
  // variable is stored as nullopt, apart from one set to an empty string, so that TearDown can
  // restore either.
  void SetUp() override {
    for (const char* name : names) {
      const char* v = std::getenv(name);
      saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
      unsetenv(name);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < std::size(names); ++i) {
      if (saved[i])
        setenv(names[i], saved[i]->c_str(), 1);
      else
        unsetenv(names[i]);
    }
  }
  // `saved` runs parallel to this list: entry i belongs to name i.
  static constexpr const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved;
};

TEST_F(LocaleEnvironment, DeviceLanguageFromThePreferredLocalesAndTheChoiceApart) {
  // The device language is the system's even when the player chose one (--lang): the game tells
  // the two apart.
  struct Case {
    const char* lang;
    std::optional<std::string> chosen;
    const char* want_device;
    std::optional<std::string> want_chosen;
  } cases[] = {
      {"de_DE.UTF-8", std::nullopt, "de", std::nullopt},
      {"pt_BR", std::nullopt, "pt", std::nullopt},
      {"C", std::nullopt, "en", std::nullopt},
      {"", std::nullopt, "en", std::nullopt},
      {"de_DE.UTF-8", "FR", "de", "fr"},
      {"de_DE.UTF-8", "es_MX", "de", "es"},
      {"hi_IN.UTF-8", "hi", "hi", "hi"},
  };
  for (const Case& c : cases) {
    // An empty entry stands for LANG not being set at all. Like "C", it leads to the fallback
    // "en".
    if (*c.lang)
      setenv("LANG", c.lang, 1);
    else
      unsetenv("LANG");
    // Built anew after LANG is set, so that each case starts from its own environment.
    pw::SdlPlatform platform(false, c.chosen);
    EXPECT_EQ(platform.device_language(), c.want_device) << c.lang << " " << c.chosen.value_or("-");
    EXPECT_EQ(platform.chosen_language(), c.want_chosen) << c.lang << " " << c.chosen.value_or("-");
  }
}

// "klingon" has no two-letter code, so the choice is dropped with one warning and the device
// language still follows LANG.
TEST_F(LocaleEnvironment, UnusableChoiceWarnsAndUsesTheSystem) {
  setenv("LANG", "it_IT.UTF-8", 1);
  pw::reset_log_counts();
  pw::SdlPlatform platform(false, std::string("klingon"));
  EXPECT_EQ(pw::warning_count(), 1);
  EXPECT_EQ(platform.chosen_language(), std::nullopt);
  EXPECT_EQ(platform.device_language(), "it");
}

TEST(MessageBox, HeadlessTracesWithoutShowing) {
  std::vector<pw::TraceEvent> events;
  // The sink writes into the local `events`, so it is removed before the test returns.
  int sink = pw::add_trace_sink([&](const pw::TraceEvent& e) { events.push_back(e); });
  pw::SdlPlatform platform(false);
  // Would block the test if a box were shown.
  platform.message_box("Pommelwick", "No network connection");
  pw::remove_trace_sink(sink);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].ev, "messagebox");
  EXPECT_EQ(events[0].str("title"), "Pommelwick");
  EXPECT_EQ(events[0].str("text"), "No network connection");
}

}  // namespace
