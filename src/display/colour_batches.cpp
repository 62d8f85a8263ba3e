#include "display/colour_batches.h"

#include <algorithm>

#include "platform/draw/surface.h"

namespace {

// Device columns per strip of the index of areas.
constexpr int kStripWidth = 8;
// Beyond this a device position is as far as any: no page is this large.
constexpr int kFar = 1 << 28;

}  // namespace

std::pair<size_t, size_t> ColourBatches::Strips(int left, int right) const {
  // Areas beyond the device share the outermost strips.
  const auto strip = [this](int x) { return static_cast<size_t>(std::clamp(x / kStripWidth, 0, stripCount_ - 1)); };
  return {strip(std::max(left, 0)), strip(std::max(right, 0))};
}

void ColourBatches::Add(QPoint from, QPoint to, const QColor& colour) {
  const int width = surface_.DrawWidth();
  if (width != width_) {
    Flush();
    width_ = width;
  }
  if (strips_.empty()) {
    stripCount_ = std::max(1, static_cast<int>(surface_.DeviceSize().width()) / kStripWidth + 1);
    strips_.resize(size_t(stripCount_));
  }
  size_t c = 0;
  while (c < colours_.size() && colours_[c] != colour) ++c;
  if (c == colours_.size()) {
    colours_.push_back(colour);
    ofColour_.emplace_back();
  }
  // Half the pen beyond the line, and a pixel more for the rounding of its edge. Only what lies
  // near the device can be painted: far-away ends are brought in (the reach stays an int).
  const int reach = width / 2 + 2;
  const auto near = [](int v) { return std::clamp(v, -kFar, kFar); };
  Area area{near(std::min(from.x(), to.x())) - reach, near(std::max(from.x(), to.x())) + reach,
            near(std::min(from.y(), to.y())) - reach, near(std::max(from.y(), to.y())) + reach, 0, c};
  const auto [first, last] = Strips(area.left, area.right);

  // The last batch holding a line of another colour that may share a pixel with this one.
  size_t after = 0;  // batches before this index are all earlier
  for (size_t s = first; s <= last; ++s) {
    for (const Area& a : strips_[s]) {
      if (a.batch + 1 <= after || a.colour == c) continue;
      if (a.left <= area.right && area.left <= a.right && a.top <= area.bottom && area.top <= a.bottom)
        after = a.batch + 1;
    }
  }
  // The first batch of this colour drawn after all of those; else a new one at the end.
  std::vector<size_t>& own = ofColour_[c];
  const auto at = std::lower_bound(own.begin(), own.end(), after);
  if (at != own.end()) {
    area.batch = *at;
  } else {
    area.batch = batches_.size();
    batches_.push_back({c, {}});
    own.push_back(area.batch);
  }
  batches_[area.batch].lines.emplace_back(from, to);
  for (size_t s = first; s <= last; ++s) strips_[s].push_back(area);
}

void ColourBatches::Flush() {
  // One path per batch would paint a few edge pixels otherwise where its lines overlap; one
  // line after another of one colour costs the page no change of pen.
  for (const Batch& b : batches_) {
    for (const QLine& line : b.lines) surface_.DeviceLine(line.p1(), line.p2(), colours_[b.colour]);
  }
  batches_.clear();
  colours_.clear();
  ofColour_.clear();
  strips_.clear();
}
