#pragma once
// The pulsing markers that show where to work, named by the tool they serve. The scene has two
// sets, built from their position tables at set-up: set A (hint_mark, 23 markers) for the
// children and set B (hint_spot, 31) for the dog. A group is a run of markers of one set, or a list
// where the markers of a group do not follow each other.
#include <array>
#include <cstddef>
#include <span>

namespace makeover {

struct MarkerRun {
  int first;
  int count;
  // The run's markers out of a whole set.
  template <class Sprite, std::size_t N>
  std::span<Sprite* const> of(const std::array<Sprite*, N>& set) const {
    return std::span<Sprite* const>(set).subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(count));
  }
};

// Set A, the children's.
namespace child_markers {
inline constexpr MarkerRun kSpecks{0, 8};       // the tweezers: one per speck, in lifting order
inline constexpr int kPlate = 8;                // the tweezers' plate
inline constexpr MarkerRun kLice{9, 5};         // the lice spray, shown while it sprays
inline constexpr MarkerRun kLiceTested{9, 6};   // ... and the ones a louse dies with (one more)
inline constexpr std::array<int, 2> kLegs{14, 15};  // the leg scrubber, left and right leg
inline constexpr int kMouth = 17;               // the toothbrush
// The nail cutter, by the scene's Nail order (thumb, index, middle, ring, little).
inline constexpr std::array<int, 5> kNails{18, 19, 20, 22, 21};
}  // namespace child_markers

// Set B, the dog's.
namespace dog_markers {
inline constexpr MarkerRun kSpecks{0, 7};
inline constexpr int kPlate = 8;
inline constexpr MarkerRun kLice{10, 9};
// The paws, in the scrubber's order (back left, back right, front left, front right).
inline constexpr std::array<int, 4> kPaws{22, 25, 23, 24};
inline constexpr std::array<int, 2> kMouth{26, 27};
inline constexpr std::array<int, 3> kNails{28, 29, 30};
}  // namespace dog_markers

}  // namespace makeover
