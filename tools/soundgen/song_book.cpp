// SongBook: five waltzes that differ in key, tempo, colour and harmony.
#include "tools/soundgen/song_book.h"

namespace tovik::soundgen {

const std::vector<SongRecipe>& SongBook() {
  // General MIDI programs (0-based): 0 piano, 4 electric piano, 8 celesta, 9 glockenspiel,
  // 10 music box, 11 vibraphone, 21 accordion, 24 nylon guitar, 32 acoustic bass, 40 violin,
  // 42 cello, 43 contrabass, 45 pizzicato strings, 46 harp, 48/49 string ensembles, 58 tuba,
  // 60 french horn, 68 oboe, 71 clarinet, 72 piccolo, 73 flute.
  static const std::vector<SongRecipe> kSongs = {
      {"midi1.mid", {"Rosewood Waltz", 62, false, 160.0f, 40, 0, 43, 48, 8,
                     {0, 0, 4, 4, 4, 4, 0, 0}, {3, 3, 0, 0, 1, 4, 0, 0}, 5, false, false, 1001}},
      {"midi2.mid", {"Lakeside Waltz", 65, false, 144.0f, 73, 46, 42, -1, 9,
                     {0, 5, 1, 4, 0, 5, 1, 4}, {0, 0, 3, 3, 1, 1, 4, 4}, 7, false, false, 2002}},
      {"midi3.mid", {"Lantern Waltz", 69, true, 132.0f, 21, 24, 32, -1, 11,
                     {0, 0, 3, 3, 4, 4, 0, 0}, {0, 3, 6, 2, 5, 1, 4, 0}, 3, false, false, 3003, 115}},
      {"midi4.mid", {"Carousel Waltz", 70, false, 184.0f, 71, 48, 58, 60, 72,
                     {0, 0, 0, 4, 4, 4, 4, 0}, {5, 5, 1, 1, 4, 4, 0, 0}, -3, true, true, 4004}},
      {"midi5.mid", {"Moonlit Waltz", 64, true, 120.0f, 68, 4, 45, 49, 10,
                     {0, 3, 4, 0, 5, 3, 4, 0}, {0, 0, 3, 3, 6, 6, 2, 2}, 3, false, false, 5005}},
  };
  return kSongs;
}

std::vector<uint8_t> ComposeSong(const SongRecipe& song) { return ComposeWaltz(song.style); }

}  // namespace tovik::soundgen
