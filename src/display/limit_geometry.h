#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "storage/measurement_tables.h"

// The geometry of a limit line between StartFreq and StopFreq, shared by the plot window and
// the printed page: which points, which visible pieces, where a piece bends. The caller draws.
// A point's level is in dB relative to 1 mW, as stored.

// The points of the peak or the average line in ascending frequency: while FileMode is 1 the
// file's own line (ReadFileLimitLine of the file on display, opened again as ViewFileDb),
// otherwise LimitDef of the main database for the line's number, read through ScratchRs. Rows
// without a frequency or a level for this line (a file's shorter line) are left out. Empty when
// the source cannot be read; a read of the file is noted as one of the file on display
// (storage/displayed_file.h), and for the main database `reason`, when given, receives why.
std::vector<definitions::DefinitionPoint> ReadLimitPoints(LimitLineKind line, QString* reason = nullptr);

// Whether the line's levels are interpolated over the logarithm of the frequency.
bool LimitLineIsLogarithmic(LimitLineKind line);

// Level of the line between (f1, l1) and (f2, l2) at f: linear in frequency, or linear in its
// logarithm for a logarithmically defined line. Without a width to divide by it is l1.
float LimitLevelAt(float f, float f1, float l1, float f2, float l2, bool logarithmic);

struct LimitDrawing {
  bool logarithmic = false;  // the line's own interpolation
  int chords = 50;           // chords per bent piece
  bool roundChords = false;  // chord ends to the nearest count (halves to even); else truncated
  // One straight piece or chord, levels in LevelCount.
  std::function<void(float fa, int16_t ya, float fb, int16_t yb)> segment;
  // Told the level each point leaves for the next segment (may be empty).
  std::function<void(float level)> track;
};

// Sweep: a polyline through the points, cut to StartFreq .. StopFreq; a piece is straight when
// the line's interpolation matches the axis, when it is narrower than 1 kHz or flat, and made
// of `chords` chords otherwise.
void DrawLimitSweep(const std::vector<definitions::DefinitionPoint>& points, const LimitDrawing& drawing);

// Zero span: the line's level at StartFreq, interpolated between the last point at or below it
// and the first at or above it; nothing when StartFreq lies outside the line.
std::optional<float> ZeroSpanLimitLevel(const std::vector<definitions::DefinitionPoint>& points, bool logarithmic);
