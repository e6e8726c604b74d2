// SoundCatalog: the table of every generated sound. Loudness follows use: effects that play
// often or fill the background sit well below the one-off cheers and fanfares.
#include "tools/soundgen/sound_catalog.h"

#include <cmath>

#include "dog/dog_roster.h"
#include "tools/soundgen/dog_voice.h"
#include "tools/soundgen/sound_makers.h"

namespace tovik::soundgen {
namespace {

// Loudness classes (active RMS, dB of full scale).
constexpr float kCheer = -14.0f;     // fanfares, cheers, the party tune, kennel barks
// Whines, howls, growls and yawns sit 1 to 4 dB under this level; single barks, yips and happy
// yelps use it as it stands.
constexpr float kCall = -16.0f;      // the dog's own voice
constexpr float kButton = -20.0f;    // interface clicks and the shutter
// Offsets in the table stretch this class from -23 dB, as for the medium football bounce, up to
// -19 dB for the hard one.
constexpr float kHit = -21.0f;       // hard bounces and hard landings
// At -25 dB the target RMS is 10^(-25/20), about 0.056 of full scale; a row with kTap - 2 asks for
// about 0.045.
constexpr float kTap = -25.0f;       // soft bounces, paws: they repeat constantly
constexpr float kAmbient = -24.0f;   // passing cars, birds, waves
constexpr float kDistant = -29.0f;   // far things and tiny insects


// Each row holds file name, generator, target level in dB, loop flag and description. The
// generators are lambdas, so building the table renders nothing; the work is done when RenderSound
// calls make. The outdoor rows end in a fixed noise seed, and changing it changes the sound.
// Birdloop.wav is the only row here with the loop flag set, which keeps RenderSound from trimming
// it.
std::vector<SoundRecipe> ProgramSounds() {
  return {
      {"Barknear.wav", [] { return Calls(Bark, VoiceOf(1, 3), 2, 0.34f); }, kCheer, false, "Rover's kennel bark: two close, full barks"},
      {"BoxrBark.wav", [] { return Calls(Bark, VoiceOf(2, 3), 2, 0.4f); }, kCheer, false, "Boxer's kennel bark: two deep, rough woofs"},
      {"Poodle.wav", [] { return Calls(Bark, VoiceOf(3, 3), 3, 0.19f); }, kCheer, false, "Poodle's kennel bark: three quick high yaps"},
      {"dogthud.wav", [] { return GrassThud(0.4f, 1, 101); }, kTap - 2, false, "soft landing on grass"},
      {"dogthud2.wav", [] { return GrassThud(0.7f, 2, 102); }, kTap, false, "firmer landing on grass, two paws"},
      {"dogtrot.wav", [] { return GrassThud(1.0f, 3, 103); }, kHit - 2, false, "hard landing on grass, paws in a quick run"},
      {"Sanddog1.wav", [] { return SandStep(0.35f, 1, 111); }, kTap - 2, false, "soft step in sand"},
      {"Sandmid.wav", [] { return SandStep(0.65f, 1, 112); }, kTap, false, "firmer crunch in sand"},
      {"Sandnear.wav", [] { return SandStep(1.0f, 2, 113); }, kHit - 2, false, "hard landing in sand, close"},
      {"farnails.wav", [] { return WoodNails(0.6f, 2, 0.8f, 121); }, kTap - 3, false, "nails on the ballroom floor, light and far"},
      {"dognails.wav", [] { return WoodNails(1.0f, 4, 0.0f, 122); }, kTap, false, "nails clicking on the wooden floor"},
      {"blrmtrot.wav", [] { return WoodTrot(123); }, kHit - 2, false, "pads and nails trotting on the ballroom floor"},
      {"ballsoft.wav", [] { return FootballBounce(0.3f, 131); }, kTap, false, "football, soft bounce"},
      {"ballmed.wav", [] { return FootballBounce(0.65f, 132); }, kHit - 2, false, "football or beach ball, medium bounce"},
      {"ballloud.wav", [] { return FootballBounce(1.0f, 133); }, kHit + 2, false, "football, hard bounce"},
      {"bchbalsf.wav", [] { return BeachBallBounce(0.3f, 141); }, kTap, false, "beach ball, soft hollow bounce"},
      {"beachbal.wav", [] { return BeachBallBounce(1.0f, 142); }, kHit, false, "beach ball, loud boing"},
      {"Balloon.wav", [] { return BalloonBounce(0.2f, 151); }, kTap - 3, false, "balloon drifting: air brushing the skin (tried every step, repeats smoothly)"},
      {"ballune.wav", [] { return BalloonBounce(0.6f, 152); }, kTap, false, "balloon moving faster: a swish and a soft bwomp"},
      {"balnbnce.wav", [] { return BalloonBounce(1.0f, 153); }, kHit, false, "balloon, hard rubbery bounce with a squeak"},
      {"Balpop1.wav", [] { return BalloonPop(154); }, kCheer - 3, false, "balloon pop with flapping rubber"},
      {"getattn.wav", [] { return ComeWhistle(161); }, kButton + 2, false, "Come: the owner's two rising whistles"},
      {"btnsnd1.wav", [] { return ButtonClick(1); }, kButton, false, "Sit button: click and C"},
      {"btnsnd2.wav", [] { return ButtonClick(2); }, kButton, false, "Speak button: click and D"},
      {"btnsnd3.wav", [] { return ButtonClick(3); }, kButton, false, "Stay button: click and E"},
      {"btnsnd4.wav", [] { return ButtonClick(4); }, kButton, false, "Lie down button: click and G"},
      {"btnsnd5.wav", [] { return ButtonClick(5); }, kButton, false, "Jump button: click and A"},
      {"btnsnd6.wav", [] { return ButtonClick(6); }, kButton, false, "Dance button: click and high C"},
      {"btnsnd7.wav", [] { return ButtonClick(7); }, kButton, false, "Go to ball button: click and high D"},
      {"btnsnd8.wav", [] { return ButtonClick(8); }, kButton, false, "Heel button: click and high E"},
      {"gooddog.wav", [] { return GoodDogCheer(171); }, kCheer - 2, false, "Good boy: rising bells and sparkles"},
      {"Helpsnd.wav", [] { return HelpBlip(); }, kButton, false, "Help button: two rising marimba notes"},
      {"Hlppgtrn.wav", [] { return PageTurn(172); }, kButton - 2, false, "help page turning"},
      {"snapshot.wav", [] { return Shutter(173); }, kButton, false, "camera shutter"},
      {"exitapp.wav", [] { return ExitChime(); }, kCheer - 2, false, "goodbye: falling bells, under two seconds"},
      {"dogparty.WAV", [] { return PartyTune(174); }, kCheer, false, "birthday party tune with a party horn"},
      {"smfanfar.wav", [] { return SmallFanfare(); }, kCheer, false, "small brass fanfare: a training day done"},
      {"lgfanfar.wav", [] { return LargeFanfare(175); }, kCheer, false, "large fanfare with timpani and cymbal"},
      {"kitty.wav", [] { return Meow(176); }, kButton, false, "the flashlight's cat: a meow"},
      {"Carsnd.wav", [] { return CarPass(0.0f, 181); }, kAmbient, false, "car passing close by"},
      {"Carafar.wav", [] { return CarPass(1.0f, 182); }, kDistant, false, "car passing far away"},
      {"FlyBy.wav", [] { return PropellerFlyBy(183); }, kAmbient - 2, false, "propeller plane flying over"},
      {"jet.wav", [] { return JetPass(184); }, kAmbient - 1, false, "jet passing high overhead"},
      {"bugg.wav", [] { return BuzzingFly(185); }, kDistant + 1, false, "a fly buzzing around"},
      {"Cricket.wav", [] { return Crickets(186); }, kDistant, false, "two crickets chirping"},
      {"squito.wav", [] { return Mosquito(187); }, kDistant, false, "a mosquito closing in and veering off"},
      {"gullshor.wav", [] { return GullsOnShore(191); }, kAmbient, false, "gulls calling over the shore"},
      {"oceanlap.wav", [] { return LappingWaves(192); }, kAmbient, false, "small waves lapping"},
      {"wavenfog.wav", [] { return FoggySea(193); }, kAmbient, false, "slow swell and a distant fog horn"},
      {"Birdloop.wav", [] { return BirdLoop(194); }, kAmbient - 2, true, "a songbird's phrases, seamless loop"},
  };
}

// Calls for the dogs' behaviors: a bark and a yip per breed and age ("RovrBrkY.wav": Rover
// puppy bark), and the quieter noises any dog makes, per age.
void AddDogCalls(std::vector<SoundRecipe>& out) {
  // Each roster entry yields two recipes. Their file names come from the breed and age codes
  // alone, so a pair listed twice would produce the same names twice.
  for (const DogEntry& d : kRoster) {
    // Both lookup results are dereferenced at once, so a breed or age used in kRoster must be one
    // that FindBreed and FindAge know.
    const BreedEntry& breed = *FindBreed(d.breed);
    const AgeEntry& age = *FindAge(d.age);
    // Plain numbers for VoiceOf. The lambdas below copy them, so a recipe needs nothing from this
    // loop when it is rendered later.
    const int b = Number(d.breed), a = Number(d.age);
    const std::string who = std::string(breed.name) + " " + age.name;
    const std::string code = age.sound_code;
    // The parentheses join "Brk" and code first, which gives a std::string; the outer + then
    // appends text even where sound_code is a plain char pointer.
    out.push_back({breed.sound_code + ("Brk" + code) + ".wav", [=] { return Bark(VoiceOf(b, a)); }, kCall, false, who + ": one bark"});
    out.push_back({breed.sound_code + ("Yip" + code) + ".wav", [=] { return Yip(VoiceOf(b, a)); }, kCall, false, who + ": one yip"});
  }
  struct Noise {
    const char* name;
    // A function listed below must have exactly this signature, because default arguments do not
    // carry over to a call through a pointer.
    SampleBuffer (*call)(const DogVoice&);
    float db;
    bool loop;
    const char* what;
  };
  const Noise kNoises[] = {
      {"Whin", Whine, kCall - 3, false, "a pleading whine"},
      {"Grwl", Growl, kCall - 1, false, "a low rattling growl"},
      {"Pant", Pant, kTap, true, "panting, seamless loop"},
      {"Snif", Sniff, kTap, false, "sniffing the ground"},
      {"Yawn", Yawn, kCall - 4, false, "a big yawn"},
      {"Yelp", HappyYelp, kCall, false, "happy yelps"},
      {"Howl", Howl, kCall - 3, false, "a long howl"},
  };
  for (const Noise& n : kNoises) {
    // One file per noise and age, with no breed in the name: "Dog", the noise, then the age code.
    // A new row in kNoises therefore adds as many files as kAges has entries.
    for (const AgeEntry& age : kAges) {
      // The medium breed's voice stands for every dog of that age.
      const int a = Number(age.age);
      // n is captured by value because kNoises is gone when this function returns, while the
      // catalog keeps the lambda. The copied char pointers stay valid, since they point to string
      // literals.
      out.push_back({std::string("Dog") + n.name + age.sound_code + ".wav", [n, a] { return n.call(VoiceOf(1, a)); },
                     n.db, n.loop, std::string(n.what) + ", " + age.name});
    }
  }
}

}  // namespace

// The first call builds the list and later calls return the same vector, so references to its
// recipes stay valid between calls. The program's own sounds come first, then the barks and yips
// in roster order, then the shared noises.
const std::vector<SoundRecipe>& SoundCatalog() {
  // The lambda is called on the spot, so the vector can be assembled in steps and still be const.
  // Initialisation of a local static runs once, even with several threads calling.
  static const std::vector<SoundRecipe> kAll = [] {
    std::vector<SoundRecipe> all = ProgramSounds();
    AddDogCalls(all);
    return all;
  }();
  return kAll;
}

// Nothing is cached: each call runs the generator again and shapes the result in a fixed order,
// where every step relies on the one before.
SampleBuffer RenderSound(const SoundRecipe& recipe) {
  SampleBuffer s = recipe.make();
  // This goes ahead of trimming because a constant offset could hold silent ends above the
  // threshold, and it would also count in the peak and RMS measured later.
  s.RemoveDc(15.0f);
  // A loop keeps its exact period; anything else loses its silent ends.
  if (!recipe.loop) s.TrimSilence(0.001f, 0.01f);
  // Converts dB to amplitude, so -14 becomes about 0.2. A sound with sharp peaks may end up
  // quieter than its target, since kPeakLimit takes precedence.
  s.Normalise(std::pow(10.0f, recipe.rmsDb / 20.0f), kPeakLimit);
  // Last, because fades only lower samples and so cannot break the peak limit. At 4 and 8 ms they
  // are shorter than the 10 ms trim margin; where that margin was available, they spare the
  // attack. Loops are faded too, which brings both ends of the seam to zero.
  s.FadeEdges(0.004f, 0.008f);
  return s;
}

}  // namespace tovik::soundgen
