// The settings store opening whatever bytes lie in its file: it opens (moving a damaged file aside)
// or keeps values in memory, and a value written then reads back.
#include "fuzz_support.h"

#include "pw/settings.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet_engine();
  namespace fs = std::filesystem;
  static const fs::path dir = fs::temp_directory_path() / ("pw-fuzz-settings-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "settings.sqlite", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
  pw::SettingsStore& store = pw::SettingsStore::shared();
  store.open(dir.string());
  store.get_bool("IsLocalAppLanguage");
  store.get_int("MyLanguageCode");
  store.set_int("MyLanguageCode", 7);
  store.flush();
  if (store.get_int("MyLanguageCode") != 7) std::abort();
  const bool saved = !store.path().empty();
  store.close();
  // Whatever was there, a value saved to a store is what the next start finds.
  store.open(dir.string());
  if (saved && store.get_int("MyLanguageCode") != 7) {
    std::fprintf(stderr, "saved 7, read back %d from %s\n", store.get_int("MyLanguageCode"), store.path().c_str());
    std::abort();
  }
  store.close();
  return 0;
}
