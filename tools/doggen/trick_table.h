// The tricks a trainer can ask for: stimulus, first age, the steps a dog takes, how success shows.
#pragma once

#include "dog/dog_kinds.h"

namespace tovik::doggen {

// How a trick's success shows on the dog.
enum class TrickCheck {
  kComes,    // it walks to the viewer or the point and asks for praise
  kSits,     // its rear stays clearly below its chest
  kSpeaks,   // its jaw opens
  kLies,     // its chest goes down to under half its standing height
  kJumps,    // all four paws leave the floor
  kDances,   // its front paws leave the floor
  kReaches,  // it reaches the ball or the point
  kHeels,    // it reaches the point beside it and sits there
};

struct TrickRow {
  const char* behavior;     // the name of the trick's node
  const char* stimulus;     // what the training tool bar posts
  AgeLevel first_age;       // younger dogs whine and look puzzled
  const char* steps;        // the trick's children, by name, separated by spaces
  const char* puppy_steps;  // a puppy's own steps, or null for the same
  TrickCheck check;
};

// In the order the dogs' minds list them. A puppy sits straight from whatever it is doing:
// readied first (or marking time first), its light body ends its sit with a front paw splayed
// more often. The dance begs from the drop of a sit: reared up from standing, a heavy chest
// keeps the front paws down. Risen from a sit that began on gathered feet, the paws are still tucked
// under the chest: the dog gathers them once more before it stands about. Come asks for praise
// on its way (see "come_walk"); Go to ball on arrival: the nose touches the ball, and its
// "BallMove" ends the trick. Heel asks on arrival too: settling, getting ready and sitting take
// some 5 s, and a walk of more than a few seconds would leave the praise past the trainer's
// memory. Arrived, it has marked time and gathered its feet already: it lets go and sits.
inline constexpr TrickRow kTrickTable[] = {
    {"come", "TrainCome", AgeLevel::kPuppy, "come_walk wag", nullptr, TrickCheck::kComes},
    {"sit", "TrainSit", AgeLevel::kPuppy, "get_ready sit_on_command praise_me sit_stay stand_up gather",
     "gather sit_down praise_me sit_hold stand_up", TrickCheck::kSits},
    {"trick_speak", "TrainSpeak", AgeLevel::kPuppy, "get_ready speak bark speak_end praise_me wag", nullptr,
     TrickCheck::kSpeaks},
    {"stay", "TrainStay", AgeLevel::kTeen, "get_ready sit_on_command sit_stay praise_me stand_up", nullptr,
     TrickCheck::kSits},
    {"lie", "TrainLie", AgeLevel::kTeen, "get_ready lie_down praise_me lie_hold stand_up", nullptr, TrickCheck::kLies},
    {"jump", "TrainJump", AgeLevel::kTeen, "get_ready crouch spring praise_me land wag", nullptr, TrickCheck::kJumps},
    {"trick_dance", "TrainDance", AgeLevel::kAdult, "get_ready sit_drop dance praise_me bow", nullptr,
     TrickCheck::kDances},
    {"goto_ball", "TrainGotoBall", AgeLevel::kAdult, "reach_fast praise_me settle gather halt nose wag", nullptr,
     TrickCheck::kReaches},
    {"heel", "TrainHeel", AgeLevel::kAdult,
     "reach praise_me settle gather halt ready sit_down sit_hold stand_up", nullptr, TrickCheck::kHeels},
};

// Whether a dog of that age knows the trick posted as `stimulus` (false for no such trick).
constexpr bool KnowsTrick(AgeLevel age, const char* stimulus) {
  for (const TrickRow& t : kTrickTable) {
    const char* a = t.stimulus;
    const char* b = stimulus;
    while (*a && *a == *b) ++a, ++b;
    if (*a == *b) return Number(age) >= Number(t.first_age);
  }
  return false;
}

}  // namespace tovik::doggen
