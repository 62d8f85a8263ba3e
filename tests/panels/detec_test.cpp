/*
 * Drives the detec panel through its controls against the fixture's emulated unit and the seed
 * database, and checks two things: the lines the unit hears, and the shared records the panel
 * writes (AnalyzerSettings, DisplayState, LimitSelection, CorrectionCache, TraceStore). Tests set
 * record fields before Panel() opens the window, because opening reads them into the controls.
 * GoOnline() comes before any action whose lines are checked. unit->ClearLog() makes Heard()
 * return one action's lines only. Refresh() is how record changes made outside the panel reach its
 * controls.
 */
#include <QComboBox>
#include <QPushButton>
#include <algorithm>

#include "core/records/records.h"
#include "core/widgets/mouse_up.h"
#include "mainwindow/panels/detec.h"
#include "panel_fixture.h"

using Lines = std::vector<std::string>;

class DetecTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    UseDatabase();
  }
  detec& Panel() { return Open<detec>("detec"); }
  // True when the line occurs anywhere in lines. It is used where only part of a sequence is
  // fixed, such as the settings read back after a change.
  static bool Sent(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(DetecTest, ReadModesAddTheirTraceAndSendTheMode) {
  struct Case {
    int index;
    Lines sent;
    uint8_t viewSample, viewAverage, viewMaxHold, viewB, viewAB;
  } const cases[] = {
      {4, {"#vm4"}, 0, 0, 1, 0, 1},
      {0, {"#vm0"}, 1, 0, 1, 0, 1},  // the max-hold trace stays in view
      {3, {"#vm3"}, 1, 1, 1, 0, 1},
      {1, {"#vm1"}, 1, 1, 1, 1, 0},
  };
  // The calculation is on in both the record and the unit, so modes 3 and 4 are enabled and can be
  // clicked.
  AnalyzerSettings.CalcOn = 1;
  DisplayState.ViewSample = 0;
  DisplayState.ViewAB = 1;
  detec& d = Panel();
  GoOnline();
  unit->MutableSettings().calcOn = true;
  // Cases run in order on one panel, so view flags accumulate. ViewMaxHold, set by mode 4, is
  // still 1 after modes 0, 3 and 1. Only mode 1 clears ViewAB.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    unit->ClearLog();
    DisplayState.RedrawRequest = 0;
    Click(d.odet(c.index));
    EXPECT_EQ(Heard(), c.sent);
    EXPECT_EQ(AnalyzerSettings.ReadMode, c.index);
    EXPECT_EQ(CorrectionCache.TraceSlot, c.index);
    EXPECT_EQ(DisplayState.ViewSample, c.viewSample);
    EXPECT_EQ(DisplayState.ViewAverage, c.viewAverage);
    EXPECT_EQ(DisplayState.ViewMaxHold, c.viewMaxHold);
    EXPECT_EQ(DisplayState.ViewB, c.viewB);
    EXPECT_EQ(DisplayState.ViewAB, c.viewAB);
    // A read-mode change requests no redraw itself, unlike the view boxes tested further down.
    EXPECT_EQ(DisplayState.RedrawRequest, 0);
    EXPECT_TRUE(d.odet(c.index)->isChecked());
    // Every mode button has the same object name, forming one control array addressed by index.
    EXPECT_EQ(d.odet(c.index)->objectName(), QStringLiteral("odet"));
  }
}

TEST_F(DetecTest, MemoryAMinusBSwitchesTheCalculationOffAndReadsBack) {
  AnalyzerSettings.CalcOn = 1;
  detec& d = Panel();
  EXPECT_TRUE(d.odet(3)->isEnabled());
  GoOnline();
  unit->MutableSettings().calcOn = true;
  Click(d.odet(2));
  const Lines sent = Heard();
  ASSERT_GE(sent.size(), 4u);
  // Memory A - B first switches the calculation off, then sets the mode and sends #es0. The
  // read-back after these three lines is not in a fixed order.
  EXPECT_EQ(Lines(sent.begin(), sent.begin() + 3), (Lines{"#dm0", "#vm2", "#es0"}));
  EXPECT_TRUE(Sent(sent, "#dm"));  // the settings read back
  EXPECT_EQ(AnalyzerSettings.CalcOn, 0);
  EXPECT_EQ(AnalyzerSettings.ReadMode, 2);
  EXPECT_EQ(DisplayState.ViewB, 0);
  EXPECT_EQ(DisplayState.ViewAB, 1);
  EXPECT_TRUE(d.omemb(2)->isChecked());
  EXPECT_FALSE(d.Check7->isChecked());
  // With the calculation off, modes 3 and 4 and the reset button are disabled.
  EXPECT_FALSE(d.odet(3)->isEnabled());
  EXPECT_FALSE(d.odet(4)->isEnabled());
  EXPECT_FALSE(d.Command4->isEnabled());

  // The calculation cannot be switched on while memory A - B is the read mode.
  unit->ClearLog();
  Click(d.Check7);
  EXPECT_FALSE(d.Check7->isChecked());
  EXPECT_EQ(AnalyzerSettings.CalcOn, 0);
  EXPECT_TRUE(Heard().empty());
}

TEST_F(DetecTest, CalculationSwitchAndReset) {
  detec& d = Panel();
  // The seed records start with the calculation off, so mode 4 and reset are disabled.
  EXPECT_FALSE(d.odet(4)->isEnabled());
  EXPECT_FALSE(d.Command4->isEnabled());
  GoOnline();
  Click(d.Check7);
  // Switching on sends #dm1 and #vm0, then asks #vm, so the read mode comes from the unit's
  // answer.
  EXPECT_EQ(Heard(), (Lines{"#dm1", "#vm0", "#vm"}));
  EXPECT_EQ(AnalyzerSettings.CalcOn, 1);
  EXPECT_TRUE(d.odet(3)->isEnabled());
  EXPECT_TRUE(d.odet(4)->isEnabled());
  EXPECT_TRUE(d.Command4->isEnabled());

  // ReadMode 4 is set only in the record, so reset sends #dm1 followed by the recorded mode, #vm4.
  AnalyzerSettings.ReadMode = 4;
  unit->ClearLog();
  Click(d.Command4);
  EXPECT_EQ(Heard(), (Lines{"#dm1", "#vm4"}));

  unit->ClearLog();
  Click(d.Check7);
  // Switching off sends no mode and only asks for it back.
  EXPECT_EQ(Heard(), (Lines{"#dm0", "#vm"}));
  EXPECT_EQ(AnalyzerSettings.CalcOn, 0);
  EXPECT_EQ(AnalyzerSettings.ReadMode, 4);  // as the unit reports it
  EXPECT_FALSE(d.Command4->isEnabled());

  // Reset with the calculation off switches it on first.
  unit->ClearLog();
  d.Command4_MouseUp();
  EXPECT_EQ(AnalyzerSettings.CalcOn, 1);
  EXPECT_EQ(Heard(), (Lines{"#dm1", "#vm4"}));

  // Offline the switch changes the record; the read mode stays.
  LinkState.Online = 0;
  AnalyzerSettings.ReadMode = 1;
  Click(d.Check7);
  EXPECT_EQ(AnalyzerSettings.CalcOn, 0);
  EXPECT_EQ(AnalyzerSettings.ReadMode, 1);
}

TEST_F(DetecTest, SettingsMemoriesAndSaveAToB) {
  AnalyzerSettings.SettingsMemoryNames[4] = "Mains";
  detec& d = Panel();
  // There are ten memories. Item i shows SettingsMemoryNames[i + 1], or the number i + 1 when that
  // name is empty. So item 0 reads "1" and item 3 reads "Mains".
  ASSERT_EQ(d.cset->count(), 10);
  EXPECT_EQ(d.cset->currentText(), QStringLiteral("1"));
  EXPECT_EQ(d.cset->itemText(3), QStringLiteral("Mains"));
  GoOnline();
  d.cset->setCurrentIndex(3);
  // The item index is the memory number sent: index 3 gives #sv3 here and #rc3 below.
  EXPECT_EQ(AnalyzerSettings.SettingsMemoryNo, 3);
  Type(d.cset, QStringLiteral("7"));  // the list cannot be typed into
  EXPECT_EQ(d.cset->currentIndex(), 3);
  Click(d.Command2);
  Click(d.Command1);
  PressKey(d.Command1, Qt::Key_Space, QStringLiteral(" "));  // a click, also from the keyboard
  EXPECT_EQ(Heard(), (Lines{"#sv3", "#sa", "#sa"}));
  d.Refresh();
  EXPECT_EQ(d.cset->currentText(), QStringLiteral("Mains"));

  // Recall while connected: recall, restart the calculation, read everything back.
  AnalyzerSettings.CalcOn = 1;
  unit->MutableSettings().calcOn = true;
  unit->ClearLog();
  Click(d.Command3);
  const Lines sent = Heard();
  ASSERT_GE(sent.size(), 4u);
  // Only the first four lines are fixed. Recall is followed by the calculation restart and then
  // the read-back.
  EXPECT_EQ(Lines(sent.begin(), sent.begin() + 4), (Lines{"#rc3", "#dm1", "#vm0", "#es0"}));
}

TEST_F(DetecTest, RecallWhileOfflineConnectsFirstAndRecallsNothing) {
  detec& d = Panel();
  unit->MutableSettings().centerMHz = 222;
  // Offline, Recall only connects. The connection's read-back brings the unit's 222 MHz centre
  // into AnalyzerSettings, and no #rc line is sent.
  Click(d.Command3);
  EXPECT_EQ(LinkState.Online, 1);
  const Lines sent = Heard();
  EXPECT_FALSE(Sent(sent, "#rc1"));
  EXPECT_TRUE(Sent(sent, "#es0"));
  EXPECT_EQ(AnalyzerSettings.CenterFreq, 222.0f);
}

TEST_F(DetecTest, ViewBoxesAndMemoryViewOnlyChangeThePlot) {
  struct Case {
    const char* control;
    int index;  // for omemb
    uint8_t DisplayStateRecord::*flag;
    uint8_t expected;
  } const cases[] = {
      {"Check1", 0, &DisplayStateRecord::ViewSample, 0},
      {"Check2", 0, &DisplayStateRecord::ViewAverage, 1},
      {"Check3", 0, &DisplayStateRecord::ViewMaxHold, 1},
      {"Check5", 0, &DisplayStateRecord::ViewLimitMax, 1},
      {"Check6", 0, &DisplayStateRecord::ViewLimitAve, 1},
      {"omemb", 1, &DisplayStateRecord::ViewB, 1},
      {"omemb", 2, &DisplayStateRecord::ViewAB, 1},
      {"omemb", 2, &DisplayStateRecord::ViewB, 0},
      {"omemb", 0, &DisplayStateRecord::ViewAB, 0},
  };
  detec& d = Panel();
  GoOnline();
  // Cases run in order, so each expected value is the flag after all earlier clicks. omemb 1 sets
  // ViewB; omemb 2 then sets ViewAB and clears ViewB; omemb 0 clears ViewAB.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.index));
    DisplayState.RedrawRequest = 0;
    const QString name = QString::fromLatin1(c.control);
    QWidget* control = name == "omemb" ? static_cast<QWidget*>(d.omemb(c.index)) : d.findChild<QWidget*>(name);
    ASSERT_TRUE(control);
    Click(control);
    EXPECT_EQ(DisplayState.*c.flag, c.expected);
    EXPECT_EQ(DisplayState.RedrawRequest, 1);
  }
  // None of the view controls sends anything to the unit.
  EXPECT_TRUE(Heard().empty());
}

TEST_F(DetecTest, RepaintSetsTheLimitDistanceOfTheLineInView) {
  // Lines of the seed database: 1 is 10 m, 2 is 3 m, 3 is 0 m and logarithmic.
  struct Case {
    int32_t maxNr, aveNr;
    uint8_t viewMax, viewAve;
    float maxLimitDist;
    const char* maxName;
    const char* aveName;
  } const cases[] = {
      {1, 2, 1, 0, 10, "CISPR 32 B radiated QP 10 m", "CISPR 32 B radiated QP 3 m"},
      {1, 2, 1, 1, 3, "CISPR 32 B radiated QP 10 m", "CISPR 32 B radiated QP 3 m"},
      {1, 2, 0, 1, 3, "CISPR 32 B radiated QP 10 m", "CISPR 32 B radiated QP 3 m"},
      {1, 2, 0, 0, 0, "CISPR 32 B radiated QP 10 m", "CISPR 32 B radiated QP 3 m"},
      {1, 0, 1, 1, 10, "CISPR 32 B radiated QP 10 m", "Not set"},
      {0, 2, 1, 0, 0, "Not set", "CISPR 32 B radiated QP 3 m"},
      {0, 0, 1, 1, 0, "Not set", "Not set"},
      {2, 1, 0, 1, 10, "CISPR 32 B radiated QP 3 m", "CISPR 32 B radiated QP 10 m"},
  };
  detec& d = Panel();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.maxNr) + "/" + std::to_string(c.aveNr) + " view " + std::to_string(c.viewMax) +
                 std::to_string(c.viewAve));
    LimitSelection.MaxLimitNr = c.maxNr;
    LimitSelection.AverageLimitNr = c.aveNr;
    // 99 is overwritten by every Refresh, so each expected distance comes from that Refresh alone.
    // Number 0 shows "Not set".
    LimitSelection.MaxLimitDist = 99;
    DisplayState.ViewLimitMax = c.viewMax;
    DisplayState.ViewLimitAve = c.viewAve;
    d.Refresh();
    EXPECT_EQ(LimitSelection.MaxLimitDist, c.maxLimitDist);
    EXPECT_EQ(LimitSelection.MaxLimitName, c.maxName);
    EXPECT_EQ(LimitSelection.AverageLimitName, c.aveName);
    EXPECT_EQ(d.DBCombo1->currentText(), QString::fromUtf8(c.maxName));
    EXPECT_EQ(d.DBCombo2->currentText(), QString::fromUtf8(c.aveName));
    EXPECT_EQ(d.Check5->isChecked(), c.viewMax == 1);
    EXPECT_EQ(d.Check6->isChecked(), c.viewAve == 1);
  }
  LimitSelection.MaxLimitNr = 3;
  LimitSelection.AverageLimitNr = 4;
  d.Refresh();
  EXPECT_EQ(LimitSelection.MaxLimitLog, -1);
  EXPECT_EQ(LimitSelection.AverageLimitLog, -1);
}

TEST_F(DetecTest, TickingTheLimitBoxesFollowsTheLineInView) {
  LimitSelection.MaxLimitNr = 1;      // 10 m
  LimitSelection.AverageLimitNr = 2;  // 3 m
  detec& d = Panel();
  // Opening with neither box ticked gives 0.
  EXPECT_EQ(LimitSelection.MaxLimitDist, 0.0f);
  Click(d.Check5);
  EXPECT_EQ(LimitSelection.MaxLimitDist, 10.0f);
  Click(d.Check6);
  // With both boxes ticked, the average line's 3 m takes the place of the max line's 10 m.
  EXPECT_EQ(LimitSelection.MaxLimitDist, 3.0f);
  Click(d.Check6);
  EXPECT_EQ(LimitSelection.MaxLimitDist, 10.0f);
  Click(d.Check5);
  EXPECT_EQ(LimitSelection.MaxLimitDist, 0.0f);
}

TEST_F(DetecTest, ChoosingALimitLineByName) {
  detec& d = Panel();
  DisplayState.ViewLimitAve = 1;
  struct Case {
    QComboBox* box;
    QString name;
    int32_t maxNr, aveNr;
    uint8_t fileMode;
    float maxLimitDist;
  } const cases[] = {
      {d.DBCombo1, "cispr 32 b radiated qp 3 m", 2, 0, 0, 0},
      {d.DBCombo2, "CISPR 32 B radiated QP 10 m", 2, 1, 0, 10},
      {d.DBCombo2, "CISPR 32 B radiated QP 1*", 2, 1, 1, 77},  // no such line: nothing changes
  };
  // Each case starts from a stored file and distance 77. A matched name shows up as FileMode
  // dropping to 0 and a recomputed distance; an unmatched name leaves both unchanged. The match
  // ignores case, and a redraw is requested either way.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    TraceStore.FileMode = kFileModeStored;
    LimitSelection.MaxLimitDist = 77;
    DisplayState.RedrawRequest = 0;
    Choose(c.box, c.name);
    EXPECT_EQ(LimitSelection.MaxLimitNr, c.maxNr);
    EXPECT_EQ(LimitSelection.AverageLimitNr, c.aveNr);
    EXPECT_EQ(TraceStore.FileMode, c.fileMode);
    EXPECT_EQ(LimitSelection.MaxLimitDist, c.maxLimitDist);
    EXPECT_EQ(DisplayState.RedrawRequest, 1);
  }
  // Enter confirms; typed characters are discarded.
  TraceStore.FileMode = kFileModeLive;
  d.DBCombo1->setEditText(QStringLiteral("CISPR 32 B conducted AV"));
  Type(d.DBCombo1->lineEdit(), QStringLiteral("x"));
  PressEnter(d.DBCombo1->lineEdit());
  EXPECT_EQ(LimitSelection.MaxLimitNr, 4);
  EXPECT_EQ(LimitSelection.MaxLimitName, "CISPR 32 B conducted AV");
}

TEST_F(DetecTest, AStoredFileShowsItsOwnLineNames) {
  // In stored mode, number 1 does not pull the seed line's name or its 10 m. The file's names and
  // distance 7 stay in place.
  TraceStore.FileMode = kFileModeStored;
  LimitSelection.MaxLimitNr = 1;
  LimitSelection.MaxLimitName = "Line of the file";
  LimitSelection.AverageLimitName = "Average of the file";
  LimitSelection.MaxLimitDist = 7;
  DisplayState.ViewLimitMax = 1;
  detec& d = Panel();
  EXPECT_EQ(d.DBCombo1->currentText(), QStringLiteral("Line of the file"));
  EXPECT_EQ(d.DBCombo2->currentText(), QStringLiteral("Average of the file"));
  EXPECT_EQ(LimitSelection.MaxLimitName, "Line of the file");
  EXPECT_EQ(LimitSelection.MaxLimitDist, 7.0f);
}
