// The aimed tools of the makeover scene: tweezers, lice spray, nail cutter.
#include "makeover/Makeover_Playarea.h"
