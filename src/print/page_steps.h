#pragma once
#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "display/limit_geometry.h"
#include "storage/stored_rows.h"

// The steps of a page run and their primitives, on the run's target.
class PageTarget;
namespace platform {
class Surface;
}

// What a page draws from database files, read before the page starts: the points of the limit
// lines shown and, while a file is on display, its rows.
struct PageReads {
  std::vector<definitions::DefinitionPoint> peak;
  std::vector<definitions::DefinitionPoint> average;
  StoredRows rows;
  bool rowsRead = false;
};

// The page area across: from the level labels left of the frame to the margin right of it.
inline constexpr double kPageLeft = -100000;
inline constexpr double kPrinterPageWidth = 1210000;
inline constexpr double kPreviewPageWidth = 1150000;

// The height of the frame in LevelCount, GrafikMin - GrafikMax (negative while the range holds
// data, so that levels rise upward); nothing when it does not fit a 16-bit count.
std::optional<int16_t> PageFrameHeight();

// The palette colour of an item, black when colour printing is off.
QColor PageColour(uint8_t index);

// The header block; repeated on the notes sheet with a larger body font and no bandwidth item.
void PageHeader(PageTarget& target, platform::Surface& s, bool notesSheet = false);
// Frame, frequency axis and level grid.
void PageFrame(PageTarget& target, platform::Surface& s);
// The peak, then the average limit line with their names.
void PageLimitLines(PageTarget& target, platform::Surface& s, const PageReads& reads);
void PageLimitLine(PageTarget& target, platform::Surface& s, LimitLineKind line,
                   const std::vector<definitions::DefinitionPoint>& points);
void PageStoredTraces(PageTarget& target, platform::Surface& s, StoredRows& rows);
void PageLiveTraces(PageTarget& target, platform::Surface& s);
void PageCursorReadout(PageTarget& target, platform::Surface& s);
// The notes: the block below a portrait plot, or the notes sheet after a landscape print.
void PageNotes(PageTarget& target, platform::Surface& s);
// "Notes:" and the text of the notes, below the frame.
void PageNotesBlock(PageTarget& target, platform::Surface& s);
// Printer only: asks for the paper to be turned and prints the portrait notes sheet (header,
// the analyzer settings in Normal mode, the notes) as a document of its own.
void PrintNotesSheet(PageTarget& target, platform::Surface& s);

// A line between two (frequency, level) points of the page; nothing when a frequency or its
// position is negative or the axis has no width.
void PageTraceSegment(platform::Surface& s, float f1, int16_t level1, float f2, int16_t level2, uint8_t colour);
// The frequency label under the frame at the position of f (one LevelCount lower on paper).
void PageFrequencyLabel(PageTarget& target, platform::Surface& s, float f, uint8_t colour);
// The level label left of the frame, just below the grid line at y.
void PageLevelLabel(platform::Surface& s, float y, uint8_t colour);
// The name of a limit line beside its point (f, y), joined to it by a leader line.
void PageLimitName(PageTarget& target, platform::Surface& s, float f, int16_t y, const QString& name, uint8_t colour);
