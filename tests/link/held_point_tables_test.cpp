// The loss/gain points of a read cycle while another program holds the main database: points
// read before serve every device slot that asks for their component, and a component without
// points is said once, by its number.
#include <optional>

#include "core/records/records.h"
#include "core/refusals.h"
#include "link/loss_correction.h"
#include "link/point_tables.h"
#include "support/held_database.h"
#include "trace_fixture.h"

namespace {

// Flat components: 11 adds 10 dB, 12 adds 3 dB, 13 adds 1 dB.
const char* kTables =
    "INSERT INTO losdef (losnr, frequency, level_dbmw) VALUES"
    " (11, 30, 10), (11, 100, 10), (12, 30, 3), (12, 100, 3), (13, 30, 1), (13, 100, 1);";

const QString kCaption = QStringLiteral("Loss/Gain Correction");

}  // namespace

class HeldPointTables : public TraceTest {
 protected:
  void SetUp() override {
    TraceTest::SetUp();
    UseTables(kTables);
  }

  // One read cycle's correction at 50 MHz with the devices A and B.
  float ReadWith(int a, int b) {
    CorrectionSetup.CorrectionOn = 1;
    CorrectionSetup.DeviceA = a;
    CorrectionSetup.DeviceB = b;
    CorrectionSetup.DeviceC = CorrectionSetup.DeviceD = CorrectionSetup.DeviceE = 0;
    CorrectionCache.TraceSlot = 0;
    OpenDevicePointTables();
    ResetLossSegments();
    CalcLossCorrection(50);
    return CorrectionCache.LossCorrection;
  }

  void Hold() {
    held.emplace(dir.filePath("default.mdb"));
    ASSERT_TRUE(held->Holding());
  }

  std::optional<HeldDatabase> held;
};

// Whichever slot read a component before the hold, its points serve it in any slot while the
// file is held, also after another configuration was read in between; nothing is said.
TEST_F(HeldPointTables, PointsReadBeforeServeEverySlotWhileHeld) {
  EXPECT_FLOAT_EQ(ReadWith(11, 12), 13);
  EXPECT_FLOAT_EQ(ReadWith(12, 0), 3);
  Hold();
  EXPECT_FLOAT_EQ(ReadWith(12, 0), 3);
  EXPECT_FLOAT_EQ(ReadWith(11, 12), 13);
  EXPECT_FLOAT_EQ(ReadWith(12, 11), 13);
  EXPECT_TRUE(LastReadCorrectionGap().components.isEmpty());
  ExpectPromptsSatisfied(prompts);
}

// A component never read is said once by its number, also when two slots hold it; the gap of
// the read names it once. Read after the release, it serves the next
// hold, and a component first asked for then is said anew.
TEST_F(HeldPointTables, AComponentWithoutPointsIsSaidOnceByItsNumber) {
  EXPECT_FLOAT_EQ(ReadWith(12, 0), 3);
  Hold();
  prompts.ExpectMessageBox(
      QStringLiteral("Traces read without the correction of loss/gain component 11: database is busy"), kCaption,
      platform::MsgBoxResult::Ok);
  EXPECT_FLOAT_EQ(ReadWith(11, 11), 0);
  ExpectPromptsSatisfied(prompts);
  EXPECT_EQ(LastReadCorrectionGap().components, QStringList{QStringLiteral("11")});
  // What a save of these traces tells the user.
  EXPECT_EQ(CorrectionNotSavedText(QStringLiteral("m.mes"), LastReadCorrectionGap().components,
                                   LastReadCorrectionGap().reason),
            QStringLiteral("Measurement saved without the correction of loss/gain component 11 ( m.mes ): "
                           "database is busy"));
  EXPECT_FLOAT_EQ(ReadWith(11, 12), 3);  // said already
  ExpectPromptsSatisfied(prompts);

  held.reset();
  EXPECT_FLOAT_EQ(ReadWith(11, 12), 13);
  EXPECT_TRUE(LastReadCorrectionGap().components.isEmpty());
  Hold();
  EXPECT_FLOAT_EQ(ReadWith(11, 12), 13);
  prompts.ExpectMessageBox(
      QStringLiteral("Traces read without the correction of loss/gain component 13: database is busy"), kCaption,
      platform::MsgBoxResult::Ok);
  EXPECT_FLOAT_EQ(ReadWith(13, 11), 10);
  EXPECT_EQ(LastReadCorrectionGap().components, QStringList{QStringLiteral("13")});
  ExpectPromptsSatisfied(prompts);
}
