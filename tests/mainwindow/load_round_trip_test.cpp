// Save then load through the menu.
#include <QAction>
#include <QCheckBox>
#include <QFile>

#include "core/records/records.h"
#include "main_window_fixture.h"
#include "support/run_sql.h"

using LoadRoundTripTest = MainWindowTest;

// A saved measurement loads back in file mode with its path in the caption; a connected unit
// is released first.
TEST_F(LoadRoundTripTest, SaveThenLoad) {
  Plug();
  MDI& w = StartNormal();
  w.ckrm->setChecked(true);
  w.ckrm_MouseUp();
  ASSERT_EQ(LinkState.Online, 1);
  for (int i = 1; i <= 2001; ++i) TraceStore.SampleTrace[i] = static_cast<int16_t>(-100 + i % 11);
  AnalyzerSettings.CenterFreq = 300;
  prompts.ExpectSaveFileDialog("Select Measurement", Path("trip.mes"));
  Click("mnusmeasurement");

  AnalyzerSettings.CenterFreq = 500;
  w.Command4->click();  // "Erase"
  unit->ClearLog();
  DisplayState.RedrawRequest = 0;
  prompts.ExpectOpenFileDialog("Select Measurement", Path("trip.mes"));
  Click("mnulmeasure");

  EXPECT_EQ(Lines(), std::vector<std::string>{"#kl0"});
  EXPECT_EQ(LinkState.Online, 0);
  EXPECT_FALSE(w.ckrm->isChecked());
  // The path without the blanks that fill its fixed-length field.
  EXPECT_EQ(w.windowTitle(), "Quarnel - V1.53   File: " + Path("trip.mes"));
  EXPECT_EQ(TraceStore.FileMode, kFileModeStored);
  EXPECT_EQ(TraceStore.TracePoints, 2001);
  EXPECT_EQ(AnalyzerSettings.CenterFreq, 300.0f);
  EXPECT_FALSE(w.MenuItem("mnusmeasurement")->isEnabled());
  EXPECT_EQ(DisplayState.RedrawRequest, 1);
  EXPECT_EQ(LinkState.Busy, 0);
  w.Timer1_Timer();
  EXPECT_EQ(DisplayState.RedrawRequest, 0);
}

// The file checked is the file loaded: when another file takes the chosen path between the check
// and the load (at the caption's change that comes in between), the window shows the settings and
// points of the file that was checked, not the newcomer's.
TEST_F(LoadRoundTripTest, TheFileCheckedIsTheFileLoaded) {
  Plug();
  MDI& w = StartNormal();
  const QString chosen = Path("chosen.mes");
  const QString newcomer = Path("newcomer.mes");
  AnalyzerSettings.CenterFreq = 700;
  prompts.ExpectSaveFileDialog("Select Measurement", newcomer);
  Click("mnusmeasurement");
  ASSERT_TRUE(RunSql(newcomer, QStringLiteral("DELETE FROM Measurement WHERE rowid > 100")));
  AnalyzerSettings.CenterFreq = 300;
  prompts.ExpectSaveFileDialog("Select Measurement", chosen);
  Click("mnusmeasurement");
  ASSERT_EQ(TraceStore.TracePoints, 2001);

  bool replaced = false;
  QObject::connect(&w, &QWidget::windowTitleChanged, [&](const QString& title) {
    if (replaced || !title.contains(QStringLiteral("File: "))) return;
    replaced = QFile::remove(chosen) && QFile::rename(newcomer, chosen);
  });
  AnalyzerSettings.CenterFreq = 500;
  prompts.ExpectOpenFileDialog("Select Measurement", chosen);
  Click("mnulmeasure");

  ASSERT_TRUE(replaced);
  EXPECT_EQ(w.windowTitle(), "Quarnel - V1.53   File: " + chosen);
  EXPECT_EQ(TraceStore.FileMode, kFileModeStored);
  EXPECT_EQ(AnalyzerSettings.CenterFreq, 300.0f);
  EXPECT_EQ(TraceStore.TracePoints, 2001);
}
