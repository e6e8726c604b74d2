// The program's own readers take every generated file: the effect loader and the song gate.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/data_files.h"
#include "sound/memory_sound.h"
#include "sound/midi_file_check.h"
#include "tools/soundgen/song_book.h"
#include "tools/soundgen/sound_catalog.h"

namespace tovik::soundgen {
namespace {

// Feeds each catalog sound to the program's effect loader and each song to its MIDI gate, which
// are separate code from the checkers in tools. A file can satisfy the generator's checks and
// still be refused here.
TEST(ProgramReaders, LoadEveryGeneratedSoundAndSong) {
  SetDataRoot(TOVIK_DATA_DIR);
  for (const SoundRecipe& r : SoundCatalog()) {
    MemorySound sound;
    // Zero means loaded. The ASSERT ends the test at the first failure, as the getters below would
    // describe no sound.
    ASSERT_EQ(sound.LoadFromFile("Sounds\\" + r.file), 0) << r.file;
    EXPECT_EQ(sound.GetSampleRate(), 22050) << r.file;
    EXPECT_EQ(sound.GetBits(), 16) << r.file;
    EXPECT_EQ(sound.IsStereo(), 0) << r.file;
    EXPECT_GT(sound.GetDuration(), 0.05f) << r.file;
  }
  for (const SongRecipe& s : SongBook()) {
    std::ifstream in(std::filesystem::path(TOVIK_DATA_DIR) / "Sounds" / s.file, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(CheckMidiFile(bytes, s.file)) << s.file;
  }
}

}  // namespace
}  // namespace tovik::soundgen
