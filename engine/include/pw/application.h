#pragma once
// The application object: one per process, told when launching has finished and when the whole
// program goes to the background or comes back. The game derives its own.
namespace pw {

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The one instance, null before it is made.
  static Application* shared();

  // Starts the application: delivers the launch notification. Returns what it returned.
  bool run();

  virtual bool launch_finished() = 0;
  virtual void entered_background() = 0;
  virtual void entering_foreground() = 0;
};

}  // namespace pw
