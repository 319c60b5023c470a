// The rig's operations under the scene's names: each hands the call to the scene's CharacterRig.
// The gaze operations take the scene's last touch.
#include "makeover/Makeover_Playarea.h"

// Forwards the scene's character calls to `rig` without testing the pointer, so the rig has to
// exist before the first of them runs.
void Makeover_Playarea::Character_Create1() { rig->Character_Create1(); }
void Makeover_Playarea::Character_create5() { rig->Character_create5(); }
void Makeover_Playarea::Character_Breathing() { rig->Character_Breathing(); }
void Makeover_Playarea::RandomExpression() { rig->RandomExpression(); }
void Makeover_Playarea::NormalExpression() { rig->NormalExpression(); }
void Makeover_Playarea::HappyExpression() { rig->HappyExpression(); }
// While a speck is held, twizzer_move calls this on every move if its play sets tired_while_held,
// so repeated calls for one speck are normal.
void Makeover_Playarea::tiredExpression() { rig->tiredExpression(); }
void Makeover_Playarea::LeftEyeExpression() { rig->LeftEyeExpression(); }
void Makeover_Playarea::RightEyeExpression() { rig->RightEyeExpression(); }
void Makeover_Playarea::Happy_Expression_Left() { rig->Happy_Expression_Left(); }
void Makeover_Playarea::Happy_Expression_Right() { rig->Happy_Expression_Right(); }
void Makeover_Playarea::NackExpression_L() { rig->NackExpression_L(); }
void Makeover_Playarea::NackExpression_R() { rig->NackExpression_R(); }
// touch_point is read at the moment of the call, so it must already hold the current touch.
void Makeover_Playarea::fun_eyeRotateStart() { rig->fun_eyeRotateStart(touch_point); }
void Makeover_Playarea::fun_eyeRotateStop() { rig->fun_eyeRotateStop(); }
void Makeover_Playarea::fun_faceRotateStart() { rig->fun_faceRotateStart(touch_point); }
void Makeover_Playarea::fun_faceRotateStop() { rig->fun_faceRotateStop(); }
// The rig takes the time as an argument; fixing 3.5 here gives every caller in the scene the same
// value.
void Makeover_Playarea::start_random_expression() { rig->start_random_timer(3.5f); }
void Makeover_Playarea::stop_random_expression() { rig->stop_random_timer(); }
