// Dog models and behaviors of each breed and age, written as "SoftAnimal" and "SoftPoses" text.
#pragma once

#include <string>

#include "dog/dog_kinds.h"

namespace tovik::doggen {

struct V3 {
  float x = 0, y = 0, z = 0;
};

// Body proportions relative to the adult Rover; scale is the overall size (adult 1, nose to
// tail about 2.5 units).
struct Proportions {
  float scale;
  float body_length;
  float body_height;
  float leg_length;     // units at scale 1
  float leg_thickness;  // radius, units at scale 1
  float head_size;
  float paw_size;
  float muzzle_length;
};

Proportions ProportionsFor(Breed breed, AgeLevel age);

// The translation drives ("t") that open and shut the right eye of that dog; the left eye
// takes them with z negated. Awake, the iris looks out of the front of the eye and the eyelid
// lies tucked in the middle of the head; shut, the iris draws back into the eye and the lid
// comes out over it. The open drives are small but not zero, since a zero drive is not passed
// on and would leave the eye as it was.
struct EyeDrives {
  V3 iris_open, iris_shut;
  V3 lid_open, lid_shut;
};
EyeDrives EyeDrivesFor(Breed breed, AgeLevel age);
// How far, in degrees, that dog's trunk rises toward its head when it sits: its rear resting on
// the floor and its front legs straight down, pressed out of the shoulders by `press` (a leg's
// translation drive).
float SitRise(Breed breed, AgeLevel age, float press);
// The model of that dog in the "SoftAnimal" text form, facing +x, paws on the floor y = 0.
std::string BuildModel(Breed breed, AgeLevel age);
// The behavior of that dog in the "SoftPoses" text form.
std::string BuildBehavior(Breed breed, AgeLevel age);

}  // namespace tovik::doggen
