// The demo's short EMC tests run to their end against a unit set up as the demo's emulator, and
// the plot shows the result: the carrier at 145.5 MHz drawn up to its level in the detector
// colours (the candidate's sticks, or the peak of the stepped traces), and nothing of them rising
// elsewhere. A picture of the plot is left in the test's folder.
#include <QImage>
#include <algorithm>
#include <cmath>

#include "core/records/records.h"
#include "display/draw_spectrum.h"
#include "display/grafik.h"
#include "emc_run_fixture.h"
#include "platform/draw/palette.h"

namespace {

// The topmost row of the picture, within columns x0 to x1, that holds one of the colours of the
// detectors: max hold (light red), quasi-peak (magenta), average (light blue). The height when
// there is none.
int TopmostDetectorPixel(const QImage& image, int x0, int x1) {
  QRgb colours[3];
  int n = 0;
  for (int index : {12, 5, 9}) colours[n++] = platform::QBColor(index).rgb() & 0xFFFFFF;
  for (int y = 0; y < image.height(); ++y)
    for (int x = std::max(x0, 0); x <= std::min(x1, image.width() - 1); ++x)
      if (std::count(colours, colours + 3, image.pixel(x, y) & 0xFFFFFF) > 0) return y;
  return image.height();
}

}  // namespace

TEST_F(EmcRunTest, DemoTestsRunToTheirEndAndThePlotShowsThem) {
  struct Case {
    const char* test;
    const char* title;
    const char* picture;
    double away;  // a frequency well off the carrier
  };
  const Case cases[] = {
      {"Demo sweep + step 140-150 MHz", "EMC - Sweep + Step", "emc-demo-sweep-step.png", 142},
      {"Demo stepped 144.5-146.5 MHz", "EMC - Stepped", "emc-demo-stepped.png", 145},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.test);
    emulator::AnalyzerConfig config;
    config.firmware = 170;
    config.spectrum.noiseFloorDbm = -85;
    config.spectrum.carriers = {{.freqMHz = 145.5, .levelDbm = -30}, {.freqMHz = 433.92, .levelDbm = -45}};
    Plug(config);
    StartEmcMode();
    Pick(QString::fromUtf8(c.test));
    const QString file = QString::fromUtf8(c.test).left(10) + QStringLiteral(".emc");
    prompts.ExpectSaveFileDialog(QStringLiteral("Select Measurement"), Path(file));
    prompts.ExpectMessageBox(QStringLiteral("Set to horizontal / L position"), QString::fromUtf8(c.title),
                             platform::MsgBoxResult::Ok);
    RunToEnd();
    const std::vector<ResultRow> rows = Rows(file);
    ASSERT_FALSE(rows.empty());
    int candidates = 0;
    const ResultRow* peak = &rows.front();
    for (const ResultRow& r : rows) {
      candidates += r.sample.value_or(0) == 1;
      if (r.maxhold.value_or(-1000) > peak->maxhold.value_or(-1000)) peak = &r;
    }
    if (TestDefinition.EmcMode == kEmcModeSweepAndStep) {
      EXPECT_GE(candidates, 1);
      EXPECT_EQ(peak->sample, 1);  // the peak is a candidate's
    }
    // The carrier, -30 dBm, at or near a measured frequency.
    EXPECT_GE(peak->maxhold.value_or(-1000), -32);
    EXPECT_NEAR(peak->frequency, 145.5, 0.1);

    DisplayState.RedrawRequest = 0;
    DrawSpectrum();
    grafik* plot = FindGrafik();
    ASSERT_NE(plot, nullptr);
    const QImage& image = plot->Picture1()->Image()->Image();
    ASSERT_FALSE(image.isNull());
    // Columns run linearly from StartFreq to StopFreq, rows from GrafikMax down to GrafikMin
    // (LevelCount, 2.5 per dB).
    const auto column = [&](double mhz) {
      return static_cast<int>(std::lround((mhz - DisplayState.StartFreq) /
                                          (DisplayState.StopFreq - DisplayState.StartFreq) * (image.width() - 1)));
    };
    const auto row = [&](double dbm) {
      return static_cast<int>(std::lround((TraceStore.GrafikMax - 2.5 * dbm) /
                                          (TraceStore.GrafikMax - TraceStore.GrafikMin) * (image.height() - 1)));
    };
    const int x = column(peak->frequency);
    EXPECT_NEAR(TopmostDetectorPixel(image, x - 1, x + 1), row(*peak->maxhold), 2);
    const int away = column(c.away);
    EXPECT_GT(TopmostDetectorPixel(image, away - 2, away + 2), row(-60));
    plot->grab().save(Path(QString::fromUtf8(c.picture)));
    Unplug();
  }
}
