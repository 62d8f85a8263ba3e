#pragma once
#include <functional>
#include <vector>

#include "storage/definition_tables.h"

namespace platform {
class Surface;
}

// The graph of an editor's points: a graph surface with a vertical grid of ten frequency steps
// and a horizontal grid of five level steps, a level-label strip to its left and a
// frequency-label strip below it. Levels are placed as stored; labels show them as the editor
// shows them (with the unit offset of a limit line, with the sign of a component).
namespace limits {

struct GraphRanges {
  float freqMin = 0;  // MHz
  float freqMax = 0;
  float levelMin = 0;  // dB as stored
  float levelMax = 0;
};

struct GraphSurfaces {
  platform::Surface& graph;
  platform::Surface& levels;       // left of the graph, same top edge, may be taller
  platform::Surface& frequencies;  // below the graph, as wide
};

struct GraphStyle {
  std::function<float(float stored)> shown;  // the level as the editor shows it
  bool downward = false;                     // stored levels grow downward (gains, stored negated)
  bool logarithmic = false;                  // neighbouring points joined along log frequency
};

// The ranges of points in ascending frequency: the frequency axis starts at the lowest
// frequency when it is above 1 MHz, otherwise at 0. Nothing for no points.
GraphRanges RangesOf(const std::vector<definitions::DefinitionPoint>& points);

// Draws scales, grid, labels and the lines between the points (ascending frequency) on top of
// what the surfaces show. Equal lowest and highest levels widen the ranges by 1 dB each way
// (written back into `ranges`). A step that cannot be placed (a zero frequency range, say) is
// left out and the next one drawn.
void RenderGraph(const GraphSurfaces& surfaces, GraphRanges& ranges,
                 const std::vector<definitions::DefinitionPoint>& points, const GraphStyle& style);

// Colours of the graphs (palette indices).
inline constexpr int kGraphGridColour = 7;
inline constexpr int kGraphLabelColour = 5;
inline constexpr int kGraphLineColour = 12;

}  // namespace limits
