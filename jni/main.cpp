// The JNI entry points: the load hook, the natives through which the Java side drives the engine
// (surface, frames, touches, back key, pause and resume), the host's audio thread pulling the sound,
// and the host's three calls into the game.
#include "JniHost.h"

#include "shell/GameApplication.h"
#include "shell/demoClass.h"

#include "pw/application.h"
#include "pw/audio.h"
#include "pw/director.h"
#include "pw/mixer.h"
#include "pw/sdl_backend.h"
#include "pw/settings.h"
#include "pw/texture.h"

#include <jni.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace {

JavaVM* java_vm = nullptr;
std::unique_ptr<JniHost> jni_host;
// The audio front's device mixes; the host's audio thread pulls it. Set once, at load.
std::atomic<pw::Mixer*> phone_mixer{nullptr};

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

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  java_vm = vm;
  jni_host = std::make_unique<JniHost>(vm);
  pw::set_host(jni_host.get());
  auto sound = std::make_unique<pw::MixingAudioDevice>();
  phone_mixer = &sound->mixer();
  pw::Audio::shared().set_device(std::move(sound));
  return JNI_VERSION_1_4;
}

// Where the content is read from and the settings are kept; called before the first surface.
JNIEXPORT void JNICALL Java_com_pommelwick_engine_EngineRenderer_nativeSetPaths(JNIEnv* env, jclass, jstring assets,
                                                                                jstring data_dir) {
  pw::TextureCache& tc = pw::TextureCache::shared();
  if (!tc.decoder()) tc.set_decoder(pw::make_sdl_image_decoder());
  tc.set_asset_root(to_string(env, assets));
  pw::Audio::shared().set_asset_root(to_string(env, assets));
  pw::SettingsStore::shared().open(to_string(env, data_dir));
}

JNIEXPORT void JNICALL Java_com_pommelwick_engine_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height) {
  pommelwick_renderer_init(static_cast<int>(width), static_cast<int>(height));
}

JNIEXPORT void JNICALL Java_com_pommelwick_engine_EngineRenderer_nativeRender(JNIEnv*, jclass) {
  pw::Director& d = pw::Director::shared();
  d.step(d.frame_interval());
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
