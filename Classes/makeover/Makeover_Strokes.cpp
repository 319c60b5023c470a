// The rubbing tools of the makeover scene.
#include "makeover/Makeover_Playarea.h"
