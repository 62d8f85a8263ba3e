// The demo's short EMC tests run to their end against a unit set up as the demo's emulator, and
// the plot shows the result (its picture is left in /tmp for review).
#include <QImage>

#include "core/records/records.h"
#include "display/draw_spectrum.h"
#include "display/grafik.h"
#include "emc_run_fixture.h"

TEST_F(EmcRunTest, DemoTestsRunToTheirEndAndThePlotShowsThem) {
  struct Case {
    const char* test;
    const char* title;
    const char* picture;
  };
  const Case cases[] = {
      {"Demo sweep + step 140-150 MHz", "EMC - Sweep + Step", "/tmp/quarnel-emc-demo-sweep-step.png"},
      {"Demo stepped 144.5-146.5 MHz", "EMC - Stepped", "/tmp/quarnel-emc-demo-stepped.png"},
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
    double peak = -1000;
    for (const ResultRow& r : rows) {
      candidates += r.sample.value_or(0) == 1;
      peak = std::max(peak, r.maxhold.value_or(-1000));
    }
    if (TestDefinition.EmcMode == 0) { EXPECT_GE(candidates, 1); }
    EXPECT_GE(peak, -32);  // the carrier, -30 dBm, at or near a measured frequency
    DisplayState.RedrawRequest = 0;
    DrawSpectrum();
    FindGrafik()->grab().save(QString::fromUtf8(c.picture));
    Unplug();
  }
}
