#pragma once
// Helpers shared by the picture modules: recipe construction and the geometry that ties each rig part
// to the rest of its character.
#include "canvas.h"
#include "rig.h"

#include <string>

namespace assetgen {

struct Vec {
  double x = 0, y = 0;
};

Recipe make_recipe(std::string name, int width, int height, Placement at, DrawFn draw, int version = 1);
// A picture with words, drawn in every language.
Recipe make_localised_recipe(std::string name, int width, int height, Placement at, LocalDrawFn draw,
                             int version = 1);
// A picture drawn in design coordinates of its scene, centred on (x, y).
Placement at_point(double x, double y, double fx = 1, double fy = 1);

// Children are drawn in face-local coordinates (origin at the face's centre, y up, design units) of their
// dress-up layout: the offset of a rig sprite from the face there, and a placement that puts a picture of
// that sprite at that offset with the sprite's own extra scale.
Vec kid_offset(int character, const std::string& role);
Placement kid_placement(int character, const std::string& role);
// The body's own local coordinates (origin at the body sprite's centre): the vertical axis of the trunk,
// legs and feet, and the hands, as the body picture draws them.
constexpr double kTrunkAxis = 36;
inline const Vec kHandLeft = {-166, 55};   // screen left
inline const Vec kHandRight = {167, 22};   // screen right
inline const Vec kFootLeft = {-14, -238};
inline const Vec kFootRight = {92, -238};
// The arms, in the same coordinates: each a curve from the shoulder to the wrist that leaves the
// shoulder towards the elbow point (screen left -1, screen right +1), drawn kArmWidth across inside
// an outline of kArmOutline a side.
struct Arm {
  Vec shoulder, elbow, wrist;
};
constexpr double kArmWidth = 34, kArmOutline = 4;
Arm kid_arm(int side);
// The point of arm `side`'s middle line at t (0 the shoulder, 1 the wrist).
Vec arm_point(int side, double t);
// A sleeve's opening `length` along arm `side` from the shoulder, square to the arm there: its middle
// and the corners `half` away on the upper (outer) and the lower (armpit) side.
struct Cuff {
  Vec mid, upper, lower;
};
Cuff cuff_of(int side, double length, double half);
// A short sleeve round the upper arm, from the trunk to its cuff (`length`, `half` as for
// cuff_of), its outline begun at `origin` + local points: the shoulder's top at `top`, the armpit
// (inside the trunk) at `pit`. Only the path; the caller fills and strokes it.
void sleeve_path(cairo_t* cr, Vec origin, int side, double length, double half, Vec top, Vec pit);
// The body picture's own shirt sleeves, which every top of the dress-up covers.
constexpr double kBodySleeve = 40, kBodySleeveHalf = kArmWidth / 2 + kArmOutline + 4;

// The makeover places the body at (263, 429) and the dress-up at (362, 392): makeover-only overlays
// use these to find the body in their own scene.
inline const Vec kMakeoverBody = {263, 429};
inline const Vec kMakeoverFace = {303, 812};

// The dog exists in the makeover only and is drawn in that scene's design coordinates.
Placement dog_placement(const std::string& role, double w_pad = 0);

// An eye as the face draws it: centre, radii, tilt (degrees, counter-clockwise), and which way its outer
// corner points (-1 screen left, +1 screen right).
struct Eye {
  Vec centre;
  double rx = 30, ry = 27, angle = 0;
  double outer = -1;
};
// side: -1 the eye on the left of the screen, +1 the one on the right. In the coordinates the
// character's pictures are drawn in (face-local for children, scene for the dog).
Eye eye_of(int character, int side);

// The dog's head is turned and tilted: its features lie along this angle (degrees, counter-clockwise).
constexpr double kDogTilt = 30;

// Mouth shapes 1-15 drawn around (cx, cy); `dog` selects the dog's set.
void draw_mouth(cairo_t* cr, double cx, double cy, int shape, bool dog, double angle, const Look& look);

}  // namespace assetgen

namespace assetgen {

// A glossy rounded button face centred on (cx, cy) with an optional label (drawn if not empty).
void glossy_panel(cairo_t* cr, double cx, double cy, double w, double h, double radius, Color base);
// The label is in the language `lang` (a language code; empty: English) and shrinks to fit.
void button_label(cairo_t* cr, std::string_view text, double cx, double cy, double size, double max_width,
                  std::string_view lang = {});
// A round glossy button with room for an icon, and a label under the icon when given.
void round_button(cairo_t* cr, double cx, double cy, double r, Color base);

}  // namespace assetgen
