// The rig's operations under the scene's names: each hands the call to the scene's CharacterRig.
// The gaze operations take the scene's last touch.
#include "dressup/Dressup_Playarea.h"

// Every forwarder here dereferences rig, which is null until add_character has made it, so none
// may run earlier in setup.
void Dressup_Playarea::Character_Create1() { rig->Character_Create1(); }
void Dressup_Playarea::Character_Breathing() { rig->Character_Breathing(); }
void Dressup_Playarea::RandomExpression() { rig->RandomExpression(); }
void Dressup_Playarea::NormalExpression() { rig->NormalExpression(); }
void Dressup_Playarea::HappyExpression() { rig->HappyExpression(); }
void Dressup_Playarea::LeftEyeExpression() { rig->LeftEyeExpression(); }
void Dressup_Playarea::RightEyeExpression() { rig->RightEyeExpression(); }
void Dressup_Playarea::Happy_Expression_Left() { rig->Happy_Expression_Left(); }
void Dressup_Playarea::Happy_Expression_Right() { rig->Happy_Expression_Right(); }
void Dressup_Playarea::NackExpression_L() { rig->NackExpression_L(); }
void Dressup_Playarea::NackExpression_R() { rig->NackExpression_R(); }
// The target is read from touch_point at the moment of the call, so touches_moved stores the new
// location before calling this.
void Dressup_Playarea::fun_eyeRotateStart() { rig->fun_eyeRotateStart(touch_point); }
// Stopping needs no point; touches_ended calls it together with fun_faceRotateStop.
void Dressup_Playarea::fun_eyeRotateStop() { rig->fun_eyeRotateStop(); }
// Shares touch_point with the eye call, so eyes and face follow the same location.
void Dressup_Playarea::fun_faceRotateStart() { rig->fun_faceRotateStart(touch_point); }
void Dressup_Playarea::fun_faceRotateStop() { rig->fun_faceRotateStop(); }
