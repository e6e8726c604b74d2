// DogVoice: the throat and mouth of one dog (breed and age), and the calls it makes.
#pragma once

#include <cstdint>

#include "tools/soundgen/sample_buffer.h"

namespace tovik::soundgen {

struct DogVoice {
  float pitch;  // Hz at the top of a bark
  float size;   // vocal tract length; 1 is a medium adult dog, formants scale by 1 / size
  float rough;  // 0 clean to 1 hoarse: breath noise and pitch wander
  float pace;   // time scale of a call; small dogs are quick (< 1)
  uint64_t seed;
};

// Breed 1 Rover, 2 Boxer, 3 Poodle; age 1 puppy, 2 teen, 3 adult.
DogVoice VoiceOf(int breed, int age);

SampleBuffer Bark(const DogVoice& v);
SampleBuffer Yip(const DogVoice& v);
SampleBuffer Growl(const DogVoice& v);
SampleBuffer Whine(const DogVoice& v);
SampleBuffer Pant(const DogVoice& v);
SampleBuffer Sniff(const DogVoice& v);
SampleBuffer Yawn(const DogVoice& v);
SampleBuffer HappyYelp(const DogVoice& v);
SampleBuffer Howl(const DogVoice& v);
// Several calls in a row: count calls, gap seconds between starts, each a little different.
SampleBuffer Calls(SampleBuffer (*call)(const DogVoice&), DogVoice v, int count, float gap);

}  // namespace tovik::soundgen
