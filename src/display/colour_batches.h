#pragma once
#include <QColor>
#include <QLine>
#include <QPoint>
#include <vector>

namespace platform {
class Surface;
}

// Device lines of one pen, drawn grouped by colour: a printer or PDF page pays for every change
// of colour between two lines far more than for a line, and the traces of a long file alternate
// their colours line by line. A line may be drawn before an earlier line of another colour only
// when the two cannot share a pixel (their areas, widened by the pen's reach, do not meet);
// every two lines of different colours that may share one keep their order. So every pixel
// shows the colour of the last line over it, as the lines drawn one by one in the order given
// leave it. Lines of one colour may change places: where they meet the pixel is theirs anyway.
class ColourBatches {
 public:
  explicit ColourBatches(platform::Surface& surface) : surface_(surface) {}
  ColourBatches(const ColourBatches&) = delete;
  ColourBatches& operator=(const ColourBatches&) = delete;
  ~ColourBatches() { Flush(); }

  // A line between two device pixels, in the surface's current pen and the given colour. A
  // change of the pen's width first draws the lines gathered so far.
  void Add(QPoint from, QPoint to, const QColor& colour);
  // Draws the lines gathered, colour group by colour group; call before anything else is drawn.
  void Flush();

 private:
  struct Batch {
    size_t colour;  // index into colours_
    std::vector<QLine> lines;
  };
  // A line's reach on the device, within one strip list.
  struct Area {
    int left, right, top, bottom;
    size_t batch;
    size_t colour;
  };

  // The strips of device columns an area covers (clamped to the strips kept).
  std::pair<size_t, size_t> Strips(int left, int right) const;

  platform::Surface& surface_;
  int width_ = 0;                              // pen width of the lines gathered
  int stripCount_ = 0;
  std::vector<QColor> colours_;                // distinct colours gathered
  std::vector<Batch> batches_;                 // in drawing order
  std::vector<std::vector<size_t>> ofColour_;  // per colour, its batches in drawing order
  std::vector<std::vector<Area>> strips_;      // per strip of columns, the areas reaching it
};
