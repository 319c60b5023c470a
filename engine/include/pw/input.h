#pragma once
// Input as the backends deliver it: touches in view coordinates (window pixels, origin top left),
// the back key, function keys and the application's lifecycle.
#include "pw/geometry.h"

namespace pw {

enum class InputKind {
  touch_began,
  touch_moved,
  touch_ended,
  touch_cancelled,
  back_key,
  function_key,  // `key` holds the number: 2 for F2
  mute_key,      // the desktop's M: sound off and on
  background,
  foreground,
  quit,
};

// What made a touch. A finger hides what it touches and lands a little off; a mouse pointer does
// neither, so rules that make up for a finger apply to fingers only.
enum class TouchSource { finger, mouse };

struct InputEvent {
  InputKind kind = InputKind::touch_began;
  int touch_id = 0;
  Vec2 view;  // touches only
  int key = 0;
  TouchSource source = TouchSource::finger;  // touches only
};

}  // namespace pw
