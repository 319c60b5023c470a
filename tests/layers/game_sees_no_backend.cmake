cmake_minimum_required(VERSION 3.20)
# Compiles probes with the game library's include path (INCLUDES, '|'-separated) and the compiler CXX.
string(REPLACE "|" ";" dirs "${INCLUDES}")
set(flags -std=c++20 -fsyntax-only)
foreach(d IN LISTS dirs)
  list(APPEND flags "-I${d}")
endforeach()
file(MAKE_DIRECTORY "${WORK}")

# Returns in `out` TRUE when a source that includes `header` compiles; the compiler's words in `log`.
function(probe header out log)
  string(MAKE_C_IDENTIFIER "${header}" id)
  set(src "${WORK}/${id}.cpp")
  file(WRITE "${src}" "#include ${header}\nint main() { return 0; }\n")
  execute_process(COMMAND "${CXX}" ${flags} "${src}" RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e)
  if(rc EQUAL 0)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
  set(${log} "${o}${e}" PARENT_SCOPE)
endfunction()

set(failures "")

# The control: the engine's neutral headers are there.
foreach(h "\"pw/node.h\"" "\"pw/director.h\"" "\"shell/ScreenFrame.h\"")
  probe(${h} ok log)
  if(NOT ok)
    string(APPEND failures "the game's include path does not give ${h}:\n${log}\n")
  endif()
endforeach()

# The backends' headers are not: the game's code cannot name SDL or the headless harness.
foreach(h "\"pw/sdl_backend.h\"" "\"pw/headless.h\"" "<SDL.h>" "<SDL_image.h>")
  probe(${h} ok log)
  if(ok)
    string(APPEND failures "a file of the game can include ${h}\n")
  elseif(NOT log MATCHES "(No such file or directory|file not found)")
    string(APPEND failures "${h} failed for another reason than not being found:\n${log}\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "the game's include path has the engine's neutral headers and no backend's")
