// A long stored file prints with the lines of one device column merged. The printed page must
// be the one drawing every segment and stick as a line of its own gives: the same page is drawn
// both ways, onto an image and into a PDF file rasterised at the printer's resolution, and the
// pixels compared.
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "core/records/records.h"
#include "display/measurement_file.h"
#include "display/stored_file_rows.h"
#include "platform/clock.h"
#include "platform/draw/painter_surface.h"
#include "print/page_renderer.h"
#include "print/page_target.h"
#include "support/pixels.h"
#include "support/required_tools.h"

namespace {

// A printer page whose lines are all drawn one by one, as a page without merging draws them.
class LineByLinePage : public platform::PainterSurface {
 public:
  bool MergesColumnLines() const override { return false; }
};

// The printer target on a paint device of the test's own (an image, a PDF writer).
class DevicePageTarget : public PageTarget {
 public:
  DevicePageTarget(QPaintDevice& device, std::unique_ptr<platform::PainterSurface> surface)
      : PageTarget(Kind::Printer), device_(device), surface_(std::move(surface)) {}
  ~DevicePageTarget() override { EndDoc(); }

  platform::Surface* Surface() override { return surface_.get(); }
  bool StartPage(bool) override {
    if (!painter_.isActive() && !painter_.begin(&device_)) return false;
    surface_->SetPainter(&painter_);
    return true;
  }
  void EndDoc() override {
    if (painter_.isActive()) painter_.end();
    surface_->SetPainter(nullptr);
  }

 private:
  QPaintDevice& device_;
  QPainter painter_;
  std::unique_ptr<platform::PainterSurface> surface_;
};

struct PageCase {
  const char* name;
  std::function<std::vector<MeasurementRow>()> rows;
  uint8_t mode;      // MeasMode: stepped segments, sweep-and-step sticks
  uint8_t economic;  // thinning
  uint8_t logAxis;
  uint8_t colour;    // PrintColor
};

class PageColumns : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The print date in the header is the same on both pages.
    platform::SetClock(&clock_);
  }
  void TearDown() override { platform::SetClock(nullptr); }

  static void Records(const QString& path, const PageCase& c, size_t rows) {
    ResetRecords();
    DisplayState.DecimalChar = '.';
    DisplayState.StartFreq = c.logAxis ? 0 : 30;
    DisplayState.StopFreq = 1000;
    DisplayState.LogAxis = c.logAxis;
    DisplayState.LogAxisStart = 0.01;
    DisplayState.LogAxisStop = 1000;
    AnalyzerSettings.Span = 970;
    DisplayStateRecord& ds = DisplayState;
    ds.ViewSample = ds.ViewAverage = ds.ViewMaxHold = ds.ViewQPeak = ds.ViewB = ds.ViewAmbient = 1;
    ds.AmbientHorizontalOn = ds.AmbientVerticalOn = ds.AmbientCalcOn = 1;
    ds.Economic = c.economic;
    ds.DecimationFactor = static_cast<uint8_t>(std::min<size_t>(rows / 500, 255));
    PrintOptions.PrintColor = c.colour;
    TraceStore.GrafikMin = -250;
    TraceStore.GrafikMax = -100;
    TraceStore.FileMode = kFileModeStored;
    TraceStore.MeasMode = c.mode;
    TraceStore.MeasFilePath = path;
    TraceStore.TracePoints = static_cast<int32_t>(rows);
  }

  static QImage OnImage(std::unique_ptr<platform::PainterSurface> surface) {
    QImage image(2400, 1700, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      DevicePageTarget target(image, std::move(surface));
      RenderPage(target);
    }
    return image;
  }

  // The page as a PDF at 600 dpi, rasterised at 600 dpi without smoothed edges (by cairo).
  QImage InPdf(std::unique_ptr<platform::PainterSurface> surface, const QString& name) {
    const QString pdf = dir_.filePath(name + QStringLiteral(".pdf"));
    {
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setResolution(600);
      printer.setPageSize(QPageSize(QSizeF(4, 3), QPageSize::Inch));
      printer.setOutputFileName(pdf);
      DevicePageTarget target(printer, std::move(surface));
      RenderPage(target);
    }
    QProcess p;
    p.start(QStringLiteral("pdftocairo"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("600"),
                                           QStringLiteral("-antialias"), QStringLiteral("none"),
                                           QStringLiteral("-singlefile"), pdf, dir_.filePath(name)});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QImage();
    return QImage(dir_.filePath(name + QStringLiteral(".png"))).convertToFormat(QImage::Format_RGB32);
  }

  QTemporaryDir dir_;
  platform::VirtualClock clock_;
};

const PageCase kCases[] = {
    {"five overlapping traces, 17 rows a column", [] { return NoiseWithCarriers(40000, 30, 1000, false); }, kMeasModeStepped, 0, 0, 1},
    {"thinned", [] { return NoiseWithCarriers(40000, 30, 1000, false); }, kMeasModeStepped, 1, 0, 1},
    {"logarithmic axis from 0 MHz", [] { return NoiseWithCarriers(40000, 0, 1000, false); }, kMeasModeStepped, 0, 1, 1},
    {"black only", [] { return NoiseWithCarriers(40000, 30, 1000, false); }, kMeasModeStepped, 0, 0, 0},
    {"levels beyond the plot and the page", [] { return BeyondThePlot(40000); }, kMeasModeStepped, 0, 0, 1},
    {"sticks with lines between", [] { return NoiseWithCarriers(40000, 30, 1000, true); }, kMeasModeSweepAndStep, 0, 0, 1},
    // 40,001 rows in groups of 81: the last group is partial and keeps its sticks.
    {"sticks thinned", [] { return NoiseWithCarriers(40001, 30, 1000, true); }, kMeasModeSweepAndStep, 1, 0, 1},
    {"one row", [] {
       std::vector<MeasurementRow> rows = NoiseWithCarriers(2, 30, 1000, true);
       rows.resize(1);
       return rows;
     }, kMeasModeSweepAndStep, 0, 0, 1},
};

}  // namespace

TEST_F(PageColumns, MergedLinesPrintThePixelsOfEveryLine) {
  int file = 0;
  for (const PageCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<MeasurementRow> rows = c.rows();
    const QString path = dir_.filePath(QStringLiteral("f%1.emc").arg(file++));
    ASSERT_TRUE(WriteMeasurementFile(path, rows));
    Records(path, c, rows.size());
    const QImage merged = OnImage(std::make_unique<platform::PainterSurface>());
    const QImage lineByLine = OnImage(std::make_unique<LineByLinePage>());
    // A page with the traces on it, not a blank one.
    EXPECT_GT(drawtest::Marked(lineByLine), rows.size() > 1 ? 100000 : 1000);
    EXPECT_EQ(drawtest::Differing(merged, lineByLine), 0);
  }
}

TEST_F(PageColumns, MergedLinesPrintThePixelsOfEveryLineInAPdf) {
  SKIP_UNLESS_TOOLS("pdftocairo");
  const PageCase cases[] = {kCases[0], kCases[6]};
  int file = 0;
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<MeasurementRow> rows = c.rows();
    const QString path = dir_.filePath(QStringLiteral("p%1.emc").arg(file++));
    ASSERT_TRUE(WriteMeasurementFile(path, rows));
    Records(path, c, rows.size());
    const QImage merged = InPdf(std::make_unique<platform::PainterSurface>(), QStringLiteral("merged%1").arg(file));
    const QImage lineByLine = InPdf(std::make_unique<LineByLinePage>(), QStringLiteral("lines%1").arg(file));
    ASSERT_FALSE(lineByLine.isNull());
    EXPECT_GT(drawtest::Marked(lineByLine), 100000);
    EXPECT_EQ(drawtest::Differing(merged, lineByLine), 0);
  }
}
