#pragma once
// The host side over JNI: a static Java method looked up by class, name and signature is called
// if it exists and skipped if not; a Java exception never stays pending.
#include "pw/platform.h"

#include <jni.h>

class JniHost : public pw::Host {
 public:
  explicit JniHost(JavaVM* vm) : vm_(vm) {}
  bool call_static(const std::string& class_name, const std::string& method, const std::string& signature,
                   const std::optional<std::string>& arg) override;

 private:
  JavaVM* vm_;
};
