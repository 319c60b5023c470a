// The dirty character: each child's own clothes and dirt, what the four children share, and the
// dog's dirt, specks, lice, foam, drops and mouth. The numbers are the tables of Makeover_Dirt.h.
#include "makeover/Makeover_Dirt.h"

#include "makeover/Makeover_Foam.h"

#include <cstdio>

using namespace makeover;

namespace {

// Parent::scene breaks out of the switch to the shared return, which hands back the scene itself
// as a node.
pw::Node* parent_of(Makeover_Playarea& m, Parent p) {
  switch (p) {
    case Parent::body: return m.body_layer;
    case Parent::head: return m.head_layer;
    case Parent::scene: break;
  }
  return &m;
}

// Works through the rows in table order, which decides what is drawn on top among sprites sharing
// a parent and z. Each sprite is stored through the row's member pointer, so two rows naming the
// same field would leave it on the later sprite.
void add_rows(Makeover_Playarea& m, const DirtRow* rows, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const DirtRow& r = rows[i];
    pw::Node* parent = parent_of(m, r.parent);
    pw::Sprite* s = r.scale == DirtScale::xy ? m.put_xy(parent, r.image, r.z, r.at, r.factor)
                                              : m.put(parent, r.image, r.z, r.at, r.factor);
    if (r.hidden) s->set_visible(false);
    m.*r.field = s;
  }
}

template <std::size_t N>
void add_rows(Makeover_Playarea& m, const std::array<DirtRow, N>& rows) {
  add_rows(m, rows.data(), N);
}

// Sprites 1..N of a numbered series at `at` (design units), each turned by `turn` when given; the
// scene's positions table gets the screen positions.
template <std::size_t N>
void add_series(Makeover_Playarea& m, const DirtSeries& series, const std::array<pw::Vec2, N>& at,
                std::array<pw::Sprite*, N>& out, pw::Vec2* positions, const float* turn = nullptr) {
  for (std::size_t i = 0; i < N; ++i) {
    // snprintf cuts a name longer than 63 characters, which would then ask for the wrong picture.
    // The cast is needed because %d reads an int.
    char image[64];
    std::snprintf(image, sizeof image, series.pattern, static_cast<int>(i + 1));
    // put takes the design point itself, but the table keeps the converted screen point. A null
    // table skips the recording.
    if (positions) positions[i] = ScreenFrame::design(at[i].x, at[i].y);
    out[i] = m.put(parent_of(m, series.parent), image, series.z, at[i]);
    if (turn) out[i]->set_rotation(turn[i]);
  }
}

template <std::size_t N>
void name_rows(std::vector<std::string>& out, const std::array<DirtRow, N>& rows) {
  for (const DirtRow& r : rows) out.emplace_back(r.image);
}

// Must number the pictures as add_series does: n = 3 gives 1, 2 and 3.
void name_series(std::vector<std::string>& out, const DirtSeries& series, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    char image[64];
    std::snprintf(image, sizeof image, series.pattern, static_cast<int>(i + 1));
    out.emplace_back(image);
  }
}

}  // namespace

// Lists the names the building methods below will ask for, so a table or series added there has to
// be added here too. A character outside 1 to 5 gives an empty list.
std::vector<std::string> makeover::dirt_pictures(int character) {
  std::vector<std::string> out;
  if (character == 5) {
    name_rows(out, kDogDirt);
    name_series(out, kShampooDirtSeries, kDogShampooDirtAt.size());
    name_series(out, kTwizzerDirtSeries, kDogTwizzerDirtAt.size());
    name_series(out, kDogLiceSeries, kDogLiceAt.size());
    name_rows(out, kDogMouth);
  } else if (character >= 1 && character <= 4) {
    name_rows(out, kChildDirt[static_cast<std::size_t>(character - 1)]);
    name_rows(out, kChildGeneral);
    name_series(out, kShampooDirtSeries, kChildShampooDirtAt.size());
    name_rows(out, kChildTeeth);
    name_series(out, kTwizzerDirtSeries, kChildTwizzerDirtAt.size());
    name_series(out, kChildLiceSeries, kChildLiceAt.size());
  }
  return out;
}

// The child must be 1 to 4, because it indexes the table as child - 1 without a check.
static void child_method(Makeover_Playarea& m, int child) {
  add_rows(m, kChildDirt[static_cast<std::size_t>(child - 1)]);
}

void Makeover_Playarea::character1_method() { child_method(*this, 1); }
void Makeover_Playarea::character2_method() { child_method(*this, 2); }
void Makeover_Playarea::character3_method() { child_method(*this, 3); }
void Makeover_Playarea::character4_method() { child_method(*this, 4); }

void Makeover_Playarea::character_general() {
  cue(Cue::clothes_line, 0.1f);
  add_rows(*this, kChildGeneral);
  // The positions start at slot 1, so shampoo_dirt[0] has its place in shampoo_dirt_pos[1], and
  // ten specks need eleven slots. The tweezers' specks and the lice count from slot 0.
  add_series(*this, kShampooDirtSeries, kChildShampooDirtAt, shampoo_dirt, &shampoo_dirt_pos[1]);
  add_rows(*this, kChildTeeth);
  add_series(*this, kTwizzerDirtSeries, kChildTwizzerDirtAt, twizzer_dirt, twizzer_dirt_pos.data());
  add_series(*this, kChildLiceSeries, kChildLiceAt, lice, lice_pos.data(), kChildLiceTurn.data());
}

void Makeover_Playarea::character5_method() { add_rows(*this, kDogDirt); }

void Makeover_Playarea::character5_general() {
  cue(Cue::tweezers_line, 0.5f);
  // Fills the same shampoo and tweezers arrays as the children's method, so one scene can hold
  // only one character's dirt.
  add_series(*this, kShampooDirtSeries, kDogShampooDirtAt, shampoo_dirt, &shampoo_dirt_pos[1]);
  add_series(*this, kTwizzerDirtSeries, kDogTwizzerDirtAt, twizzer_dirt, twizzer_dirt_pos.data());
  // The dog's lice go into their own array and, with the null table, leave no positions behind.
  add_series(*this, kDogLiceSeries, kDogLiceAt, dog_lice, nullptr, kDogLiceTurn.data());
  add_transparent("Bubbles.png", 2, 0.5f, dog_shampoo_bubble_points().data(), dog_shampoo_bubble.data(),
                  dog_shampoo_bubble.size());
  add_transparent("Bubbles.png", 2, 0.5f, dog_soap_bubble_points().data(), dog_soap_bubble.data(),
                  dog_soap_bubble.size());
  add_transparent("Shower_drop.png", 1, 1.0f, dog_shower_drop_points().data(), dog_shower_drop.data(),
                  dog_shower_drop.size());
  // Comes after the specks and lice because the open mouth shares the head layer and z 1 with them
  // and must be drawn over them.
  add_rows(*this, kDogMouth);
}
