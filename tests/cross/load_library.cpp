// Loads the phone library as the phone's Java side does, with every symbol resolved at once, and
// finds its load hook: a library that links for a processor but lacks a symbol there fails here,
// not when a device first opens the game.
#include <dlfcn.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: load_library LIBRARY\n");
    return 2;
  }
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "load_library: %s\n", dlerror());
    return 1;
  }
  if (!dlsym(library, "JNI_OnLoad")) {
    std::fprintf(stderr, "load_library: %s has no JNI_OnLoad\n", argv[1]);
    return 1;
  }
  dlclose(library);
  return 0;
}
