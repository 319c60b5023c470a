// The test-only half of the phone's GL view, for the Java host tests: a surfaceless EGL context
// with a framebuffer of the window's size made current on the calling Java thread (the GL
// thread), the framebuffer read back, and a clock the test steps itself for the game's frames.
#include "egl_context.h"

#include <GLES2/gl2.h>
#include <jni.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The phone library's hook for tests (jni/main.cpp).
extern "C" void pommelwick_test_clock(double (*seconds)(), std::uint32_t seed);

namespace {

std::unique_ptr<pw_test::EglContext> context;
std::atomic<double> clock_seconds{0};

double test_seconds() { return clock_seconds.load(); }

}  // namespace

extern "C" {

// A load hook of its own: without one, the JVM would find the game library's through this
// library's dependencies and run it a second time.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) { return JNI_VERSION_1_4; }

JNIEXPORT void JNICALL Java_com_pommelwick_test_PhoneView_useTestClock(JNIEnv*, jclass, jint seed) {
  pommelwick_test_clock(test_seconds, static_cast<std::uint32_t>(seed));
}

JNIEXPORT void JNICALL Java_com_pommelwick_test_PhoneView_advance(JNIEnv*, jclass, jdouble seconds) {
  clock_seconds.store(clock_seconds.load() + seconds);
}

JNIEXPORT jboolean JNICALL Java_com_pommelwick_test_PhoneView_createContext(JNIEnv*, jclass, jint width, jint height) {
  std::string why;
  context = pw_test::EglContext::create(width, height, &why);
  if (!context || !context->make_current()) {
    std::fprintf(stderr, "phone view: no GL context: %s\n", why.c_str());
    context.reset();
    return JNI_FALSE;
  }
  return JNI_TRUE;
}

JNIEXPORT jstring JNICALL Java_com_pommelwick_test_PhoneView_rendererName(JNIEnv* env, jclass) {
  return env->NewStringUTF(context ? context->renderer_name().c_str() : "");
}

// The context goes, and with it every GL object the game made in it.
JNIEXPORT void JNICALL Java_com_pommelwick_test_PhoneView_destroyContext(JNIEnv*, jclass) {
  if (!context) return;
  context->release();
  context.reset();
}

// The framebuffer as RGBA bytes, rows from the top.
JNIEXPORT jbyteArray JNICALL Java_com_pommelwick_test_PhoneView_readPixels(JNIEnv* env, jclass) {
  if (!context) return nullptr;
  const int w = context->width(), h = context->height();
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(h)), flipped(pixels.size());
  glBindFramebuffer(GL_FRAMEBUFFER, context->framebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (int y = 0; y < h; ++y)  // GL's rows run from the bottom
    std::memcpy(flipped.data() + row * static_cast<std::size_t>(y),
                pixels.data() + row * static_cast<std::size_t>(h - 1 - y), row);
  jbyteArray out = env->NewByteArray(static_cast<jsize>(flipped.size()));
  if (out) env->SetByteArrayRegion(out, 0, static_cast<jsize>(flipped.size()), reinterpret_cast<const jbyte*>(flipped.data()));
  return out;
}

}  // extern "C"
