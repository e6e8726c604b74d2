// The string table (texts the program shows) and the registration of the embedded pictures.
#include "resources/builtin_resources.h"

#include "platform/resources.h"

namespace tovik {

// Passes a constant table of numbered strings to the resource registry row by row, then calls the
// generated picture registration and the menu and dialog registration.
void RegisterEmbeddedResources();  // generated from the picture generator's files

namespace {

struct StringEntry {
  // Each row carries its own number, so the order of rows has no effect: "Arial" is registered as
  // 15 wherever its row stands.
  int id;
  // Points at a string literal, which lives as long as the program.
  const char* text;
};

constexpr StringEntry kStrings[] = {
    {1, "Tovik Zubrel"},
    {2, "About Tovik Zubrel"},
    {3, "Rover"},
    {4, "R"},
    {5, "Sorry!"},
    {6, "To receive your Dog Training Certificate, you need to complete all three Age Levels of "
        "your dog.  Keep up the hard work."},
    {7, "Are you sure?"},
    {8, "You will start at the beginning of the Puppy Age Level of the dog you have chosen. Do "
        "you really want to change your dog?"},
    {9, "Are you sure that these are the names you would like to enter into the Dog Training "
        "Certificate?  You will not be able to change the names once they are printed on the "
        "certificate."},
    {10, "Bogey"},
    {11, "B"},
    {12, "Puffy"},
    {13, "P"},
    {14, "Save Photograph"},
    {15, "Arial"},
};

}  // namespace

void RegisterBuiltinResources() {
  for (const StringEntry& s : kStrings) RegisterResourceString(s.id, s.text);
  RegisterEmbeddedResources();
  RegisterMenuAndDialogResources();
}

}  // namespace tovik
