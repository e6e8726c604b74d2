// SdlFontRasterizer: fontconfig matching, SDL_ttf faces per height, coverage masks.
#include "platform/text/sdl_font_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cstring>

#include "platform/error_log.h"

namespace tovik {
namespace {

// Turns a font request and a UTF-8 string into a text size or an 8-bit coverage mask. A request
// passes through three steps, each with its own cache: fontconfig picks a file for family and
// weight, SDL_ttf opens that file at the pixel height, and the opened face measures or renders the
// string. Failed matches and failed opens stay cached too, so each is logged once and not tried
// again.
constexpr size_t kRenderedCap = 128;
// Longer strings are refused: a text from a data file must not make a picture of any size.
constexpr size_t kMaxTextBytes = 4096;

// Families whose metrics are those of the asked face, so that layout does not change.
bool MetricTwin(const std::string& asked, const std::string& got) {
  static const char* const kTwins[][2] = {{"Arial", "Liberation Sans"}, {"Arial", "Arimo"}};
  // Names compare without case, and the twin table works one way: asking for Arial and getting
  // Arimo passes, asking for Arimo and getting Arial does not.
  if (strcasecmp(asked.c_str(), got.c_str()) == 0) return true;
  for (const auto& t : kTwins) {
    if (strcasecmp(asked.c_str(), t[0]) == 0 && strcasecmp(got.c_str(), t[1]) == 0) return true;
  }
  return false;
}

std::string PatternString(FcPattern* p, const char* object) {
  FcChar8* s = nullptr;
  // The string belongs to the pattern, so it is copied into the result here; a missing property
  // gives an empty string.
  return FcPatternGetString(p, object, 0, &s) == FcResultMatch ? reinterpret_cast<char*>(s) : "";
}

}  // namespace

SdlFontRasterizer::SdlFontRasterizer() {
  // When this fails, Face answers null for every request, so nothing calls into a library that did
  // not start.
  ttf_ready_ = TTF_Init() == 0;
  if (!ttf_ready_) LogError("text: SDL_ttf cannot start: %s", TTF_GetError());
}

SdlFontRasterizer::~SdlFontRasterizer() {
  // Faces must be closed before TTF_Quit; the map also holds nulls for faces that could not be
  // opened.
  for (auto& [key, font] : fonts_) {
    if (font != nullptr) TTF_CloseFont(font);
  }
  if (ttf_ready_) TTF_Quit();
}

const SdlFontRasterizer::Match& SdlFontRasterizer::FindFace(const std::string& family,
                                                            int weight) {
  // The entry goes in before the search, so a failed match leaves a default one whose empty file
  // name tells Face there is nothing to open.
  auto [it, added] = matches_.try_emplace({family, weight});
  if (!added) return it->second;
  FcPattern* p = FcPatternCreate();
  FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // fontconfig has its own weight scale: OpenType 400 becomes 80 and 700 becomes 200.
  FcPatternAddInteger(p, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddBool(p, FC_SCALABLE, FcTrue);
  // FcFontMatch expects both substitutions to have been made on the pattern first.
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult result = FcResultNoMatch;
  FcPattern* m = FcFontMatch(nullptr, p, &result);
  FcPatternDestroy(p);
  if (m == nullptr) {
    LogError("text: fontconfig has no face for \"%s\" weight %d", family.c_str(), weight);
    return it->second;
  }
  Match& match = it->second;
  match.file = PatternString(m, FC_FILE);
  match.family = PatternString(m, FC_FAMILY);
  FcPatternGetInteger(m, FC_INDEX, 0, &match.index);
  const std::string style = PatternString(m, FC_STYLE);
  FcPatternDestroy(m);
  // fontconfig always answers something: a face of other metrics would move every text.
  if (!MetricTwin(family, match.family)) {
    LogError("text: \"%s\" weight %d is not installed; using %s %s (%s), whose metrics differ",
             family.c_str(), weight, match.family.c_str(), style.c_str(), match.file.c_str());
  }
  return match;
}

std::pair<std::string, std::string> SdlFontRasterizer::ChosenFace(const std::string& family,
                                                                  int weight) {
  const Match& m = FindFace(family, weight);
  return {m.file, m.family};
}

TTF_Font* SdlFontRasterizer::Face(const FontSpec& spec) {
  if (!ttf_ready_ || spec.pixel_height <= 0) return nullptr;
  // Starts as null, and either early exit below leaves it so. FindFace changes only matches_, so
  // the iterator is still good when the opened face is stored.
  auto [it, added] = fonts_.try_emplace({spec.family, spec.weight, spec.pixel_height}, nullptr);
  if (!added) return it->second;
  const Match& m = FindFace(spec.family, spec.weight);
  if (m.file.empty()) return nullptr;
  // SDL_ttf sizes are points at 72 dots per inch: the em height in pixels.
  it->second = TTF_OpenFontIndex(m.file.c_str(), spec.pixel_height, m.index);
  if (it->second == nullptr) {
    LogError("text: cannot open %s at %d px: %s", m.file.c_str(), spec.pixel_height,
             TTF_GetError());
  }
  return it->second;
}

bool SdlFontRasterizer::Open(const FontSpec& spec) { return Face(spec) != nullptr; }

bool SdlFontRasterizer::MeasureText(const FontSpec& spec, std::string_view text, int* width,
                                    int* height) {
  if (text.size() > kMaxTextBytes) return false;
  // The antialias part of the key is fixed to false, since the measurement does not depend on it.
  RenderKey key{spec.family, spec.weight, spec.pixel_height, false, std::string(text)};
  if (auto it = measured_.find(key); it != measured_.end()) {
    std::tie(*width, *height) = it->second;
    return true;
  }
  TTF_Font* font = Face(spec);
  if (font == nullptr) return false;
  const std::string& s = std::get<4>(key);
  int w = 0, h = TTF_FontHeight(font);
  // SDL_ttf reads up to the first zero byte, so text that is empty or holds one skips measuring
  // and gets width 0 and the font's height.
  if (!s.empty() && s.find('\0') == std::string::npos &&
      TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) {
    return false;
  }
  *width = w;
  *height = h;
  // The cache is emptied whole when full: with 128 entries held, the next new string leaves just
  // its own.
  if (measured_.size() >= kRenderedCap) measured_.clear();
  measured_.emplace(std::move(key), std::pair{w, h});
  return true;
}

bool SdlFontRasterizer::RenderText(const FontSpec& spec, std::string_view text, bool antialias,
                                   TextMask* out) {
  if (text.size() > kMaxTextBytes) return false;
  RenderKey key{spec.family, spec.weight, spec.pixel_height, antialias, std::string(text)};
  if (auto it = rendered_.find(key); it != rendered_.end()) {
    *out = it->second;
    return true;
  }
  TTF_Font* font = Face(spec);
  if (font == nullptr) return false;
  const std::string& s = std::get<4>(key);
  *out = TextMask{};
  // Answers success with the line height, width and coverage as in a fresh TextMask, and does not
  // enter the cache.
  if (s.empty() || s.find('\0') != std::string::npos) {
    out->height = TTF_FontHeight(font);
    return true;
  }
  const SDL_Color white{255, 255, 255, 255}, black{0, 0, 0, 255};
  SDL_Surface* r = antialias ? TTF_RenderUTF8_Shaded(font, s.c_str(), white, black)
                             : TTF_RenderUTF8_Solid(font, s.c_str(), white);
  if (r == nullptr) return false;
  // Both forms are 8-bit palette surfaces: index 0 is the background, and for shaded text
  // the index is the coverage level (256 levels); solid text uses index 1.
  const bool indexed = r->format->BitsPerPixel == 8;
  if (indexed) {
    out->width = r->w;
    out->height = r->h;
    out->coverage.resize(size_t(r->w) * r->h);
    SDL_LockSurface(r);
    for (int y = 0; y < r->h; ++y) {
      // Surface rows are pitch bytes apart, which can be more than the width; the mask is packed
      // with exactly width bytes per row.
      const uint8_t* row = static_cast<const uint8_t*>(r->pixels) + size_t(y) * r->pitch;
      uint8_t* dst = out->coverage.data() + size_t(y) * r->w;
      for (int x = 0; x < r->w; ++x) dst[x] = antialias ? row[x] : (row[x] != 0 ? 255 : 0);
    }
    SDL_UnlockSurface(r);
  }
  SDL_FreeSurface(r);
  // Checked after the surface is freed, so this exit leaks nothing; *out stays an empty mask.
  if (!indexed) return false;
  if (rendered_.size() >= kRenderedCap) rendered_.clear();
  rendered_.emplace(std::move(key), *out);
  return true;
}

}  // namespace tovik
