// Sweep-and-step runs over the emulator: the stored frequency grid, the candidates and their
// detector values in the columns of their polarisation, ambient passes, and the clean-up.
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "core/records/records.h"
#include "emc/emc_window.h"
#include "emc/run_activity.h"
#include "emc_run_fixture.h"

TEST_F(EmcRunTest, SweepAndStepStoresTheGridFlagsTheCarrierAndMeasuresIt) {
  Plug(SiteUnit());
  StartEmcMode();
  const QString name = RowName(kEmcModeSweepAndStep, true, false, false);
  Pick(name);
  ExpectRunPrompts(Row(name));
  RunToEnd();
  const std::vector<ResultRow> rows = Rows();
  ASSERT_EQ(rows.size(), 167u);
  for (size_t k = 0; k < rows.size(); ++k) EXPECT_NEAR(rows[k].frequency, 30.0 + 0.06 * k, 1e-4) << k;
  EXPECT_FLOAT_EQ(static_cast<float>(rows.back().frequency), 39.96f);

  // Every flagged row lies on the carrier; the row of the carrier is one of them.
  for (const ResultRow& r : rows) {
    ASSERT_TRUE(r.sample.has_value());
    if (*r.sample == 1) EXPECT_NEAR(r.frequency, 35.04, 0.5) << r.frequency;
    else EXPECT_EQ(*r.sample, 0) << r.frequency;
  }
  const ResultRow* carrier = RowAt(rows, 35.04);
  ASSERT_NE(carrier, nullptr);
  EXPECT_EQ(carrier->sample, 1);
  EXPECT_EQ(carrier->hMaxhold, -60);
  EXPECT_EQ(carrier->maxhold, -60);
  ASSERT_TRUE(carrier->hAverage && carrier->hQPeak);
  // A burst of a fifth of the time: the average well below the peak, the quasi-peak between.
  EXPECT_LT(*carrier->hAverage, -70);
  EXPECT_GT(*carrier->hQPeak, *carrier->hAverage + 3);
  EXPECT_LT(*carrier->hQPeak, -60);
  EXPECT_EQ(carrier->average, carrier->hAverage);
  EXPECT_EQ(carrier->qpeak, carrier->hQPeak);
  EXPECT_FALSE(carrier->vMaxhold.has_value());
  // A row that is no candidate keeps -1000 in the detector columns.
  const ResultRow* quiet = RowAt(rows, 31.02);
  ASSERT_NE(quiet, nullptr);
  EXPECT_EQ(quiet->maxhold, -1000);

  // Clean-up: level range in the file, sweep preset, unit released; the run is over.
  EXPECT_NE(FileNumber(QStringLiteral("select grafikmax from settings")).value_or(0), 0);
  EXPECT_EQ(LinkState.Online, 0);
  EXPECT_FALSE(unit->PanelLocked());
  EXPECT_FALSE(EmcRunActive());
  EXPECT_TRUE(Window().Command1->isEnabled());
}
