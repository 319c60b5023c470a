// The dog's touch handling.
#include "makeover/Makeover_Playarea.h"

void Makeover_Playarea::character5_touchbegan() {}
void Makeover_Playarea::character5_touchmoved() {}
void Makeover_Playarea::character5_touchended() {}
