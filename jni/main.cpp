// The JNI entry points: the load hook, the natives through which the Java side drives the engine
// (surface, frames, touches, back key, pause and resume), the host's audio thread pulling the sound,
// and the host's three calls into the game.
//
// Threads: the surface, frame, pause and resume natives come on the host's GL thread, with the
// surface's context current. Touches and the back key may come on its UI thread: they only queue
// input, and the director's input queue is safe from any thread. The sound is pulled on the host's
// audio thread. The host's three calls may come on any thread, as the game expects.
#include "JniHost.h"

#include "shell/GameApplication.h"
#include "shell/demoClass.h"

#include "pw/application.h"
#include "pw/asset_source.h"
#include "pw/audio.h"
#include "pw/director.h"
#include "pw/frame_clock.h"
#include "pw/gles_renderer.h"
#include "pw/mixer.h"
#include "pw/picture.h"
#include "pw/random.h"
#include "pw/settings.h"
#include "pw/texture.h"
#include "pw/wiring.h"

#include <jni.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace {

JavaVM* java_vm = nullptr;
std::unique_ptr<JniHost> jni_host;
// The audio front's device mixes; the host's audio thread pulls it. Set once, at load.
std::atomic<pw::Mixer*> phone_mixer{nullptr};

// What the library keeps for the host's GL view, used on the GL thread only.
struct GlView {
  std::unique_ptr<pw::GlesRenderer> renderer;  // made by the first surface, kept for the process
  pw::FrameClock clock;
  std::optional<std::uint32_t> seed;  // a test's; otherwise the time seeds the game
};

GlView& gl_view() {
  static GlView view;
  return view;
}

std::string to_string(JNIEnv* env, jstring s) {
  if (!s) return {};
  const char* chars = env->GetStringUTFChars(s, nullptr);
  std::string out = chars ? chars : "";
  if (chars) env->ReleaseStringUTFChars(s, chars);
  return out;
}

void touch(pw::InputKind kind, jint id, jfloat x, jfloat y) {
  pw::Director::shared().queue_input({kind, static_cast<int>(id), {static_cast<float>(x), static_cast<float>(y)}, 0});
}

}  // namespace

extern "C" {

// For a test that plays the phone: frames advance by the time `seconds` tells (a clock the test
// steps itself) instead of the monotonic clock, and the first surface seeds the game's random
// numbers with `seed` instead of the time, so that a run can be compared with a headless one.
// Called before the first nativeInit.
JNIEXPORT void pommelwick_test_clock(double (*seconds)(), std::uint32_t seed) {
  GlView& view = gl_view();
  view.clock.set_source(seconds ? pw::FrameClock::Source(seconds) : pw::FrameClock::Source());
  view.seed = seed;
}

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  java_vm = vm;
  jni_host = std::make_unique<JniHost>(vm);
  pw::Backends b;
  b.host = jni_host.get();
  // The mixing device once: the hook runs again when a library that links this one is loaded, and
  // the host's audio thread may already be pulling the first device's mixer.
  if (!phone_mixer.load(std::memory_order_acquire)) {
    auto sound = std::make_unique<pw::MixingAudioDevice>();
    phone_mixer.store(&sound->mixer(), std::memory_order_release);
    b.audio = std::move(sound);
  }
  pw::wire(std::move(b));
  return JNI_VERSION_1_4;
}

// Where the content is read from and the settings are kept; called before the first surface. The
// content is a folder, or the app's package (a zip archive, the content under assets/).
JNIEXPORT void JNICALL Java_com_pommelwick_engine_EngineRenderer_nativeSetPaths(JNIEnv* env, jclass, jstring assets,
                                                                                jstring data_dir) {
  pw::Backends b;
  b.decoder = pw::make_picture_decoder();
  b.content = pw::AssetSource::open(to_string(env, assets));
  b.settings_dir = to_string(env, data_dir);
  pw::wire(std::move(b));
}

// Each time the host's GL surface is made. The first time the game starts, drawing through the GL
// renderer; later the old context is gone with everything uploaded to it: the renderer forgets its
// GL names and uploads again on demand, and the running scene goes on.
JNIEXPORT void JNICALL Java_com_pommelwick_engine_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height) {
  GlView& view = gl_view();
  if (!view.renderer) {
    view.renderer = std::make_unique<pw::GlesRenderer>();
    pw::wire({.renderer = view.renderer.get(),
              .seed = view.seed ? *view.seed
                                : static_cast<std::uint32_t>(
                                      std::chrono::steady_clock::now().time_since_epoch().count())});
  }
  pommelwick_renderer_init(static_cast<int>(width), static_cast<int>(height));
  view.clock.restart();
}

// One frame, advanced by the real time since the one before (the display may run at 60, 90 or
// 120 Hz), and drawn into the current framebuffer. Nothing while the game is in the background;
// the first frame after it advances by one frame interval, not by the time away.
JNIEXPORT void JNICALL Java_com_pommelwick_engine_EngineRenderer_nativeRender(JNIEnv*, jclass) {
  pw::Director& d = pw::Director::shared();
  GlView& view = gl_view();
  if (d.paused()) {
    view.clock.restart();
    return;
  }
  d.step(view.clock.tick(d.frame_interval()));
}

JNIEXPORT void JNICALL Java_com_pommelwick_engine_EngineRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id, jfloat x,
                                                                                    jfloat y) {
  touch(pw::InputKind::touch_began, id, x, y);
}
JNIEXPORT void JNICALL Java_com_pommelwick_engine_EngineRenderer_nativeTouchesMove(JNIEnv*, jclass, jint id, jfloat x,
                                                                                   jfloat y) {
  touch(pw::InputKind::touch_moved, id, x, y);
}
JNIEXPORT void JNICALL Java_com_pommelwick_engine_EngineRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x,
                                                                                  jfloat y) {
  touch(pw::InputKind::touch_ended, id, x, y);
}
JNIEXPORT void JNICALL Java_com_pommelwick_engine_EngineRenderer_nativeBackKey(JNIEnv*, jclass) {
  pw::Director::shared().queue_input({pw::InputKind::back_key, 0, {}, 0});
}
JNIEXPORT void JNICALL Java_com_pommelwick_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) {
  if (auto* app = pw::Application::shared()) app->entered_background();
}
JNIEXPORT void JNICALL Java_com_pommelwick_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) {
  if (auto* app = pw::Application::shared()) app->entering_foreground();
}
// The name of the running screen, for the host's own checks.
JNIEXPORT jstring JNICALL Java_com_pommelwick_engine_EngineRenderer_nativeRunningScene(JNIEnv* env, jclass) {
  pw::Scene* s = pw::Director::shared().running_scene();
  return env->NewStringUTF(s ? pw::Director::screen_name(*s).c_str() : "");
}

// The host's audio thread: `frames` frames of 44.1 kHz interleaved stereo into `buffer` (see
// EngineAudio.java). The array is pinned, not copied, while the mixer fills it.
JNIEXPORT jint JNICALL Java_com_pommelwick_engine_EngineAudio_nativeFillAudio(JNIEnv* env, jclass, jshortArray buffer,
                                                                              jint frames) {
  pw::Mixer* mixer = phone_mixer.load(std::memory_order_acquire);
  if (!mixer || !buffer || frames <= 0) return 0;
  const jint n = std::min<jint>(frames, env->GetArrayLength(buffer) / pw::kMixChannels);
  void* samples = env->GetPrimitiveArrayCritical(buffer, nullptr);
  if (!samples) return 0;
  mixer->mix(static_cast<std::int16_t*>(samples), static_cast<std::size_t>(n));
  env->ReleasePrimitiveArrayCritical(buffer, samples, 0);
  return n;
}

// The host's callback class.
JNIEXPORT void JNICALL Java_com_pommelwick_app_NativeCallbacks_ScaleMyView(JNIEnv* env, jclass, jstring text) {
  host_ScaleMyView(to_string(env, text));
}
JNIEXPORT void JNICALL Java_com_pommelwick_app_NativeCallbacks_isAdColonyAdAvailable(JNIEnv*, jclass) {
  host_isAdColonyAdAvailable();
}
JNIEXPORT void JNICALL Java_com_pommelwick_app_NativeCallbacks_AdColonyVideoShown(JNIEnv*, jclass) {
  host_AdColonyVideoShown();
}

}  // extern "C"
