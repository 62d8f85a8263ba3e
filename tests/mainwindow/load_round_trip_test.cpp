// Save then load through the menu.
#include <QAction>
#include <QCheckBox>

#include "core/records/records.h"
#include "main_window_fixture.h"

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
