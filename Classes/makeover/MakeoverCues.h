#pragma once
// The scene's delayed steps: spoken lines, sound gates opened again, and the callbacks that build
// the tray, end the makeover or leave. Each is a cue with a row (Makeover_Completion.cpp) that
// gives its timer name and what it does; the scene schedules them through one call, `cue`, and a
// cue that is pending is not added again. A cue that does not exist does not compile.
namespace makeover {

enum class Cue {
  // Spoken lines.
  clothes_line,        // "remove all the dirty clothes.mp3"
  tweezers_line,       // "use a twizzer.mp3"
  shampoo_spray_line,  // "shampoo spray.mp3"
  shower_line,         // "need shower.mp3"
  leg_scrubber_line,   // "use the scruber to clean the legs.mp3"
  feeling_fresh_line,
  comb_line,
  good_one_line,
  fragrance_line,
  wow_line,
  // Sound gates opened again: the tool's rubbing line may start once more.
  soap_gate,
  leg_scrubber_gate,
  comb_gate,
  towel_gate,
  toothbrush_gate,
  // Steps of the scene.
  hide_tool_burst,
  hide_tool_burst_early,  // the dog's own, half a second after its touch ends (both happen)
  level_burst,
  background_back,
  clothes_again,
  teeth_back,
  dog_teeth_back,
  to_level_screen,
  to_character_screen,
  tray_page1,
  tray_page2,
  hint_slot1,
  slot1_burst,
  slot2_burst,
  slot3_burst,
  slot4_burst,
  slot5_burst,
};

// The rubbing lines whose gates the cues above open again, in the order of those cues.
enum class RubSound { soap, leg_scrubber, comb, towel, toothbrush };
constexpr int kRubSounds = 5;

// The timer name of a cue (the scene's callback name; the dog's early burst hide has one of its own).
const char* cue_name(Cue c);

}  // namespace makeover
