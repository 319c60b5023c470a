cmake_minimum_required(VERSION 3.20)
# Compiles probes with the game library's include path (INCLUDES, '|'-separated) and the compiler CXX.
include("${CMAKE_CURRENT_LIST_DIR}/probe.cmake")

set(failures "")

# The control: the engine's neutral headers are there.
foreach(h "\"pw/node.h\"" "\"pw/director.h\"" "\"shell/ScreenFrame.h\"")
  probe(game ${h} ok log)
  if(NOT ok)
    string(APPEND failures "the game's include path does not give ${h}:\n${log}\n")
  endif()
endforeach()

# The backends' headers are not: the game's code cannot name SDL or the headless harness.
foreach(h "\"pw/sdl_backend.h\"" "\"pw/headless.h\"" "<SDL.h>" "<SDL_image.h>")
  expect_not_found(game ${h} "a file of the game")
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "the game's include path has the engine's neutral headers and no backend's")
