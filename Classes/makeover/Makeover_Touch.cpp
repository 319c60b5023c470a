// Touch dispatch of the makeover scene.
#include "makeover/Makeover_Playarea.h"

void Makeover_Playarea::touches_began(const std::vector<pw::Touch>& touches) {
  if (!touches.empty()) touch_point = touches.front().location;
}

void Makeover_Playarea::touches_moved(const std::vector<pw::Touch>& touches) {
  if (!touches.empty()) touch_point = touches.front().location;
}

void Makeover_Playarea::touches_ended(const std::vector<pw::Touch>& touches) {
  if (!touches.empty()) touch_point = touches.front().location;
}
