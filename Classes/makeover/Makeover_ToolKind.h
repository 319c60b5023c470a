#pragma once
// The four kinds of tool, each in a file of its own: rubbing (the rows of the stroke mechanism:
// shampoo, soap, shower, towel, comb, leg scrubber, toothbrush; Makeover_Rubbing.cpp), tweezers
// (Makeover_Tweezers.cpp), spray (Makeover_Spray.cpp) and nail cutter (Makeover_NailCutter.cpp,
// the children's hand and the dog's paw). The touch handling only asks the tool in hand to move,
// or to be let go; a pick asks the tool for its sprites. Each kind plays the character's body as
// the visit's profile says.
#include "makeover/Makeover_Tools.h"

class Makeover_Playarea;

namespace makeover {

class ToolKind {
 public:
  virtual ~ToolKind() = default;
  // The tool's sprites for a new pick (its earlier ones taken out of the scene).
  virtual void pick(Makeover_Playarea& s, Tool t) const = 0;
  // One move of the finger while the tool is in hand.
  virtual void move(Makeover_Playarea& s, Tool t) const = 0;
  // The finger lifted while the tool is in hand.
  virtual void release(Makeover_Playarea& s, Tool t) const = 0;
};

// A kind whose pick, move and release are steps of the scene, the move and the release with the
// play of the character's body (`Play`, a member of its profile). `Scene` is the scene class.
template <class Scene, auto Pick, auto Move, auto Release, auto Play>
class PlayedKind final : public ToolKind {
 public:
  void pick(Makeover_Playarea& s, Tool) const override { (scene(s).*Pick)(); }
  void move(Makeover_Playarea& s, Tool) const override { (scene(s).*Move)((scene(s).profile().*Play)(scene(s))); }
  void release(Makeover_Playarea& s, Tool) const override {
    (scene(s).*Release)((scene(s).profile().*Play)(scene(s)));
  }

 private:
  static Scene& scene(Makeover_Playarea& s) { return s; }
};

const ToolKind& rubbing();
const ToolKind& tweezers();
const ToolKind& spray();
const ToolKind& nail_cutter();

}  // namespace makeover
