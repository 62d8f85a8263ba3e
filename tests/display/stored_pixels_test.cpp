// Long stored files are drawn a pixel column at a time where many rows share a column. The
// picture must be the one drawing every segment and stick as a line of its own gives: the same
// file is drawn both ways into images of the plot and the bytes compared.
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

#include "core/records/records.h"
#include "display/draw_spectrum.h"
#include "display/grafik.h"
#include "measurement_file.h"
#include "stored_file_rows.h"
#include "platform/draw/image_surface.h"
#include "support/pixels.h"

namespace {

// An image the plot draws into with every stroke on its own: it does not offer its pixels to
// the column drawing.
class StrokeByStrokeImage : public platform::ImageSurface {
 public:
  using ImageSurface::ImageSurface;
  bool HoldsPixels() const override { return false; }
};

struct PixelCase {
  const char* name;
  std::function<std::vector<MeasurementRow>()> rows;
  uint8_t mode;      // MeasMode: stepped segments, sweep-and-step sticks
  uint8_t economic;  // thinning
  uint8_t logAxis;
};

class StoredPixels : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  void TearDown() override { delete FindGrafik(); }

  QImage Draw(const QString& path, const PixelCase& c, std::unique_ptr<platform::ImageSurface> image) {
    ResetRecords();
    delete FindGrafik();
    grafik& g = Grafik();
    platform::ImageSurface* surface = image.get();
    g.Picture1()->SetSurface(std::move(image));
    g.Form_Resize();
    DisplayState.StartFreq = c.logAxis ? 0 : 30;
    DisplayState.StopFreq = 1000;
    DisplayState.LogAxis = c.logAxis;
    DisplayState.ViewSample = 1;
    DisplayState.ViewAverage = 1;
    DisplayState.ViewMaxHold = 1;
    DisplayState.ViewQPeak = 1;
    DisplayState.ViewB = 1;
    DisplayState.ViewAmbient = 1;
    DisplayState.AmbientHorizontalOn = 1;
    DisplayState.AmbientVerticalOn = 1;
    DisplayState.AmbientCalcOn = 1;
    DisplayState.Economic = c.economic;
    TraceStore.GrafikMin = -250;
    TraceStore.GrafikMax = -100;
    TraceStore.FileMode = kFileModeStored;
    TraceStore.MeasMode = c.mode;
    TraceStore.MeasFilePath = path;
    DrawSpectrum();
    return surface->Image().copy();
  }

  QTemporaryDir dir_;
};

}  // namespace

TEST_F(StoredPixels, ColumnDrawingGivesThePixelsOfEveryStroke) {
  const PixelCase cases[] = {
      {"five overlapping traces, 20 rows a column", [] { return NoiseWithCarriers(20000, 30, 1000, false); }, kMeasModeStepped, 0, 0},
      {"thinned", [] { return NoiseWithCarriers(20000, 30, 1000, false); }, kMeasModeStepped, 1, 0},
      {"fewer rows than columns", [] { return NoiseWithCarriers(400, 30, 1000, false); }, kMeasModeStepped, 0, 0},
      {"levels beyond the plot and the picture", [] { return BeyondThePlot(20000); }, kMeasModeStepped, 0, 0},
      {"logarithmic axis from 0 MHz", [] { return NoiseWithCarriers(20000, 0, 1000, false); }, kMeasModeStepped, 0, 1},
      {"sticks with lines between", [] { return NoiseWithCarriers(20000, 30, 1000, true); }, kMeasModeSweepAndStep, 0, 0},
      {"sticks thinned", [] { return NoiseWithCarriers(20000, 30, 1000, true); }, kMeasModeSweepAndStep, 1, 0},
      {"sticks beyond the plot", [] {
         std::vector<MeasurementRow> rows = BeyondThePlot(20000);
         for (size_t i = 0; i < rows.size(); ++i) rows[i].sample = i % 3 == 0 ? 1 : 0;
         return rows;
       }, kMeasModeSweepAndStep, 0, 0},
  };
  int file = 0;
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir_.filePath(QStringLiteral("f%1.emc").arg(file++));
    ASSERT_TRUE(WriteMeasurementFile(path, c.rows()));
    const QImage byColumn = Draw(path, c, std::make_unique<platform::ImageSurface>(QSize(1000, 500)));
    const QImage byStroke = Draw(path, c, std::make_unique<StrokeByStrokeImage>(QSize(1000, 500)));
    // A picture with the traces in it, not a blank one.
    EXPECT_GT(drawtest::Marked(byStroke), 20000);
    EXPECT_EQ(drawtest::Differing(byColumn, byStroke), 0);
    EXPECT_TRUE(drawtest::SameBytes(byColumn, byStroke));
  }
}
