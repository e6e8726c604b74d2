// Every word lettered into the interface pictures, in one table per language. A second
// language is a second table of the same shape; the recipes read only Texts().
#pragma once

#include <array>
#include <string_view>

namespace picgen {

struct Entry {
  std::string_view heading;
  std::string_view text;
};

struct InterfaceTexts {
  std::string_view ok, cancel;
  std::array<std::string_view, 3> ages;    // puppy, teen, adult (the age buttons)
  std::array<std::string_view, 3> breeds;  // Rover, Boxer, Poodle
  std::array<std::string_view, 3> scenes;  // playfield, beach, ballroom
  std::string_view goodBoy;                // lettered on the praise button

  // The first help page of each age: what that age learns, a trick per entry.
  struct AgePage {
    std::string_view title, intro;
    std::array<Entry, 3> tricks;
    std::string_view footer;
  };
  std::array<AgePage, 3> agePages;
  // The growth page: command, trick and praise; days; growing up.
  struct GrowthPage {
    std::string_view title;
    std::array<Entry, 3> steps;
    std::string_view days;
  } growthPage;
  // The last help page: everything else there is to do.
  struct MorePage {
    std::string_view title;
    std::array<Entry, 6> items;
  } morePage;

  struct Papers {
    std::string_view title, about;
    std::array<std::string_view, 3> breedNotes;
  } papers;
  struct Chooser {
    std::string_view title, hint;
  } kennel, scene;
  struct Growth {
    std::string_view title, ages, days;
    std::array<std::string_view, 6> dayNotes;  // under the bones, for 0-5 counted days
  } growth;
  struct Certificate {
    std::string_view title, subtitle, certify, owner, trained, dog, closing;
  } certificate;
};

const InterfaceTexts& EnglishTexts();
// The table the pictures are lettered from.
const InterfaceTexts& Texts();

}  // namespace picgen
