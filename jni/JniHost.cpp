/*
 * Makes one synchronous, traced call from native code into a static Java method. The current
 * thread's JNI environment is borrowed, or the thread is attached for the length of the call; then
 * the class and the method are resolved in turn, and a failed lookup is logged and returns false.
 * An exception thrown by the Java method itself is logged and cleared, and the result is still
 * true.
 */
#include "JniHost.h"

#include "pw/log.h"
#include "pw/trace.h"

namespace {

// Clears a pending exception; true when there was one.
bool clear_exception(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

}  // namespace

bool JniHost::call_static(const std::string& class_name, const std::string& method, const std::string& signature,
                          const std::optional<std::string>& arg) {
  pw::TraceFields fields{{"call", method}};
  if (arg) fields.emplace_back("arg", *arg);
  pw::trace("host", std::move(fields));

  JNIEnv* env = nullptr;
  bool attached = false;
  if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_EDETACHED) {
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return false;
    attached = true;
  }
  if (!env) return false;

  bool called = false;
  jclass cls = env->FindClass(class_name.c_str());
  // A failed lookup leaves an exception pending, and few JNI calls are allowed until it is
  // cleared.
  if (clear_exception(env) || !cls) {
    pw::log("host: no class %s; %s skipped", class_name.c_str(), method.c_str());
  } else {
    jmethodID id = env->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    if (clear_exception(env) || !id) {
      pw::log("host: no method %s.%s%s; skipped", class_name.c_str(), method.c_str(), signature.c_str());
    } else {
      jstring jarg = arg ? env->NewStringUTF(arg->c_str()) : nullptr;
      // A JNI signature ends with its return type: "(Ljava/lang/String;)V" is void,
      // "()Ljava/lang/String;" ends in ';' and takes the object call.
      bool returns_void = signature.size() > 1 && signature.back() == 'V';
      if (returns_void) {
        if (jarg)
          env->CallStaticVoidMethod(cls, id, jarg);
        else
          env->CallStaticVoidMethod(cls, id);
      } else {
        jobject result = jarg ? env->CallStaticObjectMethod(cls, id, jarg) : env->CallStaticObjectMethod(cls, id);
        if (result) env->DeleteLocalRef(result);  // the game drops what it returns
      }
      if (clear_exception(env)) pw::log_warning("host: %s.%s threw; ignored", class_name.c_str(), method.c_str());
      if (jarg) env->DeleteLocalRef(jarg);
      called = true;
    }
    env->DeleteLocalRef(cls);
  }
  // Only an attachment made here is undone; a thread that arrived attached keeps its environment.
  if (attached) vm_->DetachCurrentThread();
  return called;
}
