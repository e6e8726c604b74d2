// How a dog sits when told to: measured while it holds the sit, against its build standing.
#pragma once

#include <string>

namespace tovik::testing {

struct SitMeasure {
  int held = 0;            // steps the dog held its sit (the trick's hold)
  float rear = 1e9f;       // the highest the rear's lowest point was while holding, units
  float shoulders = 1e9f;  // the lowest the shoulders were, of their standing height
  float lean = 0;          // the most a front leg leaned from vertical, degrees
  float head = 1e9f;       // the lowest the head was, of its standing height
  float pitch = 1e9f;      // the least the trunk rose toward the head, degrees
  float drift = 0;         // how far the shoulders rose or sank while holding, of their standing height
  std::string Text() const;
};

// Loads the dog with the seed, leaves it alone that long, tells it to sit and measures the hold
// (the first half second of it is the sit settling and is not counted).
SitMeasure MeasureSit(int breed, int age, float alone, unsigned seed);

}  // namespace tovik::testing
