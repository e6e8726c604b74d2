// SdlFontRasterizer: text through SDL_ttf, with the face file found by fontconfig.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "platform/font_rasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace tovik {

// Faces are matched once per (family, weight) and opened once per (family, weight, height);
// the last rendered strings are kept so that a panel's texts cost nothing per frame.
class SdlFontRasterizer : public FontRasterizer {
 public:
  SdlFontRasterizer();
  ~SdlFontRasterizer() override;

  bool Open(const FontSpec& spec) override;
  bool MeasureText(const FontSpec& spec, std::string_view text, int* width, int* height) override;
  bool RenderText(const FontSpec& spec, std::string_view text, bool antialias,
                  TextMask* out) override;

  // The file and family fontconfig chose for (family, weight); empty when none.
  std::pair<std::string, std::string> ChosenFace(const std::string& family, int weight);

 private:
  struct Match {
    std::string file;
    std::string family;
    int index = 0;
  };
  const Match& FindFace(const std::string& family, int weight);
  TTF_Font* Face(const FontSpec& spec);

  bool ttf_ready_ = false;
  std::map<std::pair<std::string, int>, Match> matches_;
  std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
  using RenderKey = std::tuple<std::string, int, int, bool, std::string>;
  std::map<RenderKey, TextMask> rendered_;
  std::map<RenderKey, std::pair<int, int>> measured_;
};

}  // namespace tovik
