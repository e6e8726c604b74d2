// The shared font state of all surfaces: face, character height and weight.
#include "graphics/detail/text_font.h"

#include "platform/error_log.h"

namespace tovik::detail {
namespace {

// Keeps one process-wide font description and one flag for the failure report, both built on first
// use. MakeSharedFont changes the description before testing it, so a face or height that cannot
// be opened still stays shared. Failures are logged once until ResetSharedFont clears the flag.
constexpr int kInitialHeight = 32;
constexpr int kWeight = 700;

FontSpec& Shared() {
  static FontSpec spec{"Arial", kInitialHeight, kWeight};
  return spec;
}

bool& Reported() {
  static bool reported = false;
  return reported;
}

}  // namespace

std::optional<FontSpec> MakeSharedFont(const char* face, int pixel_height) {
  FontSpec& s = Shared();
  s.family = face;
  // The sign is dropped: -24 and 24 both give 24.
  if (pixel_height != 0) s.pixel_height = pixel_height < 0 ? -pixel_height : pixel_height;
  if (UsableRasterizer(s) == nullptr) return std::nullopt;
  return s;
}

FontSpec DefaultSurfaceFont(const char* face) {
  // Works on a copy, so the shared face is left alone.
  FontSpec s = Shared();
  s.family = face;
  return s;
}

FontRasterizer* UsableRasterizer(const FontSpec& spec) {
  FontRasterizer* r = GetFontRasterizer();
  if (r != nullptr && spec.pixel_height > 0 && spec.pixel_height <= 1024 && r->Open(spec)) {
    return r;
  }
  if (!Reported()) {
    Reported() = true;
    LogError("text: no font for \"%s\" %d px weight %d; text is not drawn", spec.family.c_str(),
             spec.pixel_height, spec.weight);
  }
  return nullptr;
}

void ResetSharedFont() {
  Shared() = FontSpec{"Arial", kInitialHeight, kWeight};
  Reported() = false;
}

}  // namespace tovik::detail
