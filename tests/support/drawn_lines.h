#pragma once
#include <vector>

#include "platform/draw/palette.h"
#include "platform/draw/recording_surface.h"

namespace drawtest {

// The lines of the surface's last picture (after its last clear) in palette colour `colour`,
// drawn plainly: not the inverted cursors.
inline std::vector<platform::DrawEntry> Drawn(const platform::RecordingSurface& surface, int colour) {
  std::vector<platform::DrawEntry> out;
  for (const platform::DrawEntry& e : surface.AfterLastClear()) {
    if (e.kind == platform::DrawKind::Line && e.mode == platform::PenMode::CopyPen &&
        platform::PaletteIndex(e.colour) == colour)
      out.push_back(e);
  }
  return out;
}

}  // namespace drawtest
