/*
 * Keeps a pointer to the newest Application for shared(), null once that object is destroyed;
 * run() returns the result of launch_finished().
 */
#include "pw/application.h"

#include "pw/log.h"

namespace pw {

namespace {
Application* instance = nullptr;
}

Application::Application() {
  if (instance) log_warning("application: a second application object replaces the first");
  instance = this;
}

Application::~Application() {
  if (instance == this) instance = nullptr;
}

Application* Application::shared() { return instance; }

bool Application::run() { return launch_finished(); }

}  // namespace pw
