// The browser's platform services: the device language, message boxes, the stored settings folder,
// content packs and the loading screen, each a call into the page (web/shell.js).
#include "pw/log.h"
#include "pw/trace.h"
#include "pw/web_backend.h"

#include <emscripten.h>

#include <cstdlib>
#include <map>

namespace pw {

namespace {

// clang-format off
// navigator.languages in order of preference; "pt-BR" gives "pt". Codes of other lengths
// ("fil", "yue") are not ISO 639-1 and are passed over.
EM_JS(char*, pw_js_language, (), {
  const list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
  for (const tag of list) {
    const code = String(tag).split(/[-_]/)[0].toLowerCase();
    if (code.length === 2 && /^[a-z][a-z]/.test(code)) return allocateUTF8(code);
  }
  return allocateUTF8("");
});

EM_JS(void, pw_js_message_box, (const char* title, const char* text), {
  Module["pwShell"].messageBox(UTF8ToString(title), UTF8ToString(text));
});

EM_JS(void, pw_js_sync_storage, (), { Module["pwShell"].syncStorage(); });

EM_JS(void, pw_js_fetch_pack, (const char* language), { Module["pwShell"].fetchPack(UTF8ToString(language)); });

EM_JS(void, pw_js_show_loading, (int on), { Module["pwShell"].showLoading(!!on); });

EM_JS(void, pw_js_first_frame, (), { Module["pwShell"].firstFrame(); });
// clang-format on

struct Packs {
  std::map<std::string, bool> present;  // language -> unpacked
  std::map<std::string, std::vector<std::function<void(bool)>>> waiting;
};

Packs& packs() {
  static Packs p;
  return p;
}

}  // namespace

void WebPlatform::message_box(const std::string& title, const std::string& text) {
  trace("messagebox", {{"title", title}, {"text", text}});
  log("message box: %s: %s", title.c_str(), text.c_str());
  pw_js_message_box(title.c_str(), text.c_str());
}

std::string WebPlatform::device_language() {
  char* code = pw_js_language();
  std::string found = code ? code : "";
  std::free(code);
  return found.empty() ? "en" : found;
}

void sync_storage() { pw_js_sync_storage(); }

bool content_pack_present(const std::string& language) {
  auto it = packs().present.find(language);
  return it != packs().present.end() && it->second;
}

void fetch_content_pack(const std::string& language, std::function<void(bool)> done) {
  if (content_pack_present(language)) {
    done(true);
    return;
  }
  auto& waiting = packs().waiting[language];
  waiting.push_back(std::move(done));
  if (waiting.size() == 1) pw_js_fetch_pack(language.c_str());
}

void content_pack_arrived(const std::string& language, bool ok) {
  if (ok) packs().present[language] = true;
  else log_warning("content: the pack of \"%s\" could not be fetched; its pictures and lines fall back to English",
                   language.c_str());
  auto callbacks = std::move(packs().waiting[language]);
  packs().waiting.erase(language);
  for (auto& done : callbacks) done(ok);
}

void show_loading(bool on) { pw_js_show_loading(on ? 1 : 0); }
void mark_first_frame() { pw_js_first_frame(); }

}  // namespace pw

extern "C" {

// The page has unpacked a language's pack (ok 1) or given up on it (ok 0).
EMSCRIPTEN_KEEPALIVE void pw_web_pack_arrived(const char* language, int ok) {
  pw::content_pack_arrived(language ? language : "", ok != 0);
}

}  // extern "C"
