// The font state all surfaces share, and the one-time report when no face can be used.
#pragma once

#include <optional>

#include "platform/font_rasterizer.h"

namespace tovik::detail {

// Sets the shared font to face at pixel_height (0 keeps the height last set by any surface)
// and answers it when a face can be used.
std::optional<FontSpec> MakeSharedFont(const char* face, int pixel_height);

// What text uses on a surface that has no font of its own: face at the shared height.
FontSpec DefaultSurfaceFont(const char* face);

// The installed rasteriser when it can use spec, else null; the first failure is logged.
FontRasterizer* UsableRasterizer(const FontSpec& spec);

// Forgets the shared height (tests).
void ResetSharedFont();

}  // namespace tovik::detail
