/*
 * Tests for the Measurement panel, which turns clicks, entries and combo choices into fields of
 * the shared records (AnalyzerSettings, CorrectionSetup, DisplayState, TraceStore) and, while the
 * link is online, into "#" commands that Heard() returns from the unit's log. Each test opens the
 * panel through the fixture, usually goes online, sets record fields, acts on a widget and
 * compares the records, the shown text and the commands heard. Refresh() repaints the panel from
 * the records, and some tests show that it can also send commands or rewrite the records. The unit
 * and configuration combos are filled from the database, so the empty-tables test closes the
 * panels before changing the tables and reopens the panel afterwards.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "core/records/records.h"
#include "core/widgets/mouse_up.h"
#include "display/grafik.h"
#include "link/setting_sequences.h"
#include "mainwindow/panels/measur.h"
#include "mainwindow/panels/track.h"
#include "panel_fixture.h"

using Lines = std::vector<std::string>;

class MeasurTest : public PanelTest {
 protected:
  // Adds a unit whose name is longer than the unit field, a distance entry of 0 and three
  // configurations. The doubled quote stores "Bob's chain", a name with an apostrophe in it.
  void SetUp() override {
    PanelTest::SetUp();
    UseDatabase(QStringLiteral(
        "INSERT INTO unit (unitname, unitoffset) VALUES ('dBµV per square metre', 5.5);"
        "INSERT INTO losHead (losnr, losname, lostyp, Distance) VALUES (3, 'Antenna without distance', 0, 0);"
        "INSERT INTO config (configname, devicea, deviceb, devicec, deviced, devicee) VALUES"
        "  ('Cable only', 2, 0, 0, 0, 0), ('Uncalibrated antenna', 3, 2, 0, 0, 0), ('Bob''s chain', 1, 0, 0, 0, 4);"));
  }
  measur& Panel() { return Open<measur>("measur"); }
};

// With CalcOn set, each setting is followed by "#dm1" and "#vm0". Only span clicks clear the
// traces, which sets FileMode back to live and zeroes the samples.
TEST_F(MeasurTest, OptionArraysSetTheirFieldAndSendIt) {
  struct Case {
    const char* array;
    int index;
    uint8_t calcOn;
    Lines sent;
  } const cases[] = {
      {"ospan", 10, 0, {"#sp0"}},
      {"ospan", 11, 0, {"#sp30"}},
      {"ospan", 0, 1, {"#sp1000", "#dm1", "#vm0"}},
      {"obw", 2, 0, {"#bw9"}},
      {"obw", 1, 1, {"#bw120", "#dm1", "#vm0"}},
      {"oatt", 3, 0, {"#at30"}},
      {"oatt", 0, 1, {"#at0", "#dm1", "#vm0"}},
  };
  measur& m = Panel();
  GoOnline();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.array) + " " + std::to_string(c.index));
    AnalyzerSettings.CalcOn = c.calcOn;
    // The trace is marked stored with a nonzero sample so a later clearing can be seen.
    TraceStore.FileMode = kFileModeStored;
    TraceStore.SampleTrace[5] = -77;
    const QString array = QString::fromLatin1(c.array);
    // Picks the option from the array named by the case, for example ospan(11).
    MouseUpOption* option = array == "ospan" ? m.ospan(c.index) : array == "obw" ? m.obw(c.index) : m.oatt(c.index);
    unit->ClearLog();
    Click(option);
    EXPECT_EQ(Heard(), c.sent);
    EXPECT_EQ(option->objectName(), array);
    EXPECT_EQ(option->property("index").toInt(), c.index);
    if (array == "ospan") {
      // Maps each span option's index to its span in MHz. The table is not sorted at its end:
      // ospan(10) gives 0 ("#sp0") and ospan(11) gives 30 ("#sp30").
      const int16_t spans[] = {1000, 500, 200, 100, 50, 20, 10, 5, 2, 1, 0, 30};
      EXPECT_EQ(AnalyzerSettings.Span, spans[c.index]);
      EXPECT_EQ(unit->Settings().spanMHz, spans[c.index]);
      EXPECT_EQ(TraceStore.FileMode, kFileModeLive);  // the traces were cleared
      EXPECT_EQ(TraceStore.SampleTrace[5], 0);
    } else {
      EXPECT_EQ(TraceStore.FileMode, kFileModeStored);
    }
    if (array == "obw") {
      EXPECT_EQ(AnalyzerSettings.RbwKHz, c.index == 2 ? 9 : 120);
    }
    if (array == "oatt") {
      // Each attenuator step is 10, so oatt(3) gives 30 and sends "#at30".
      EXPECT_EQ(AnalyzerSettings.Attenuator, c.index * 10.0f);
      // The reference level shown includes the attenuator.
      EXPECT_EQ(m.Text2->text(), QString::number(AnalyzerSettings.RefLevel + c.index * 10.0f, 'f', 1));
    }
  }
}

// A right click acts like a left click. A Space key pressed on an option or on Check1 does
// nothing, and a repaint only marks the options matching the records, without sending anything.
TEST_F(MeasurTest, OptionsActOnAnyMouseButtonButNotOnKeysOrRepaints) {
  measur& m = Panel();
  GoOnline();
  Click(m.ospan(5), Qt::RightButton);
  EXPECT_EQ(Heard(), (Lines{"#sp20"}));
  unit->ClearLog();
  PressKey(m.ospan(3), Qt::Key_Space, QStringLiteral(" "));
  PressKey(m.Check1, Qt::Key_Space, QStringLiteral(" "));
  AnalyzerSettings.Span = 2;
  AnalyzerSettings.Attenuator = 15;  // in no table: the option chosen before stays
  m.Refresh();
  EXPECT_EQ(AnalyzerSettings.Span, 2);
  // Still 0 shows that Space on Check1 did not toggle the correction.
  EXPECT_EQ(CorrectionSetup.CorrectionOn, 0);
  // spans[8] is 2, so the repaint marks ospan(8) for Span 2.
  EXPECT_TRUE(m.ospan(8)->isChecked());
  EXPECT_TRUE(m.oatt(1)->isChecked());
  EXPECT_TRUE(Heard().empty());
  // Offline the records change all the same.
  LinkState.Online = 0;
  Click(m.obw(2));
  EXPECT_EQ(AnalyzerSettings.RbwKHz, 9);
  EXPECT_TRUE(Heard().empty());
}

// After CalcOn is set, the restart sends "#vm" followed by ReadMode, which gives "#vm3" here.
TEST_F(MeasurTest, VideoFilterAndScaleActOnEveryChangeAlsoFromARepaint) {
  measur& m = Panel();
  GoOnline();
  Click(m.CVideo);
  EXPECT_EQ(AnalyzerSettings.VideoFilter, 1);
  Click(m.db);
  EXPECT_EQ(AnalyzerSettings.DbPerDiv, 5);
  // The first db click gives 5 and the second gives 10, so the box alternates between the two.
  AnalyzerSettings.CalcOn = 1;
  AnalyzerSettings.ReadMode = 3;
  Click(m.db);
  EXPECT_EQ(AnalyzerSettings.DbPerDiv, 10);
  EXPECT_EQ(Heard(), (Lines{"#vf1", "#db5", "#db10", "#dm1", "#vm3"}));

  // A repaint that leaves both boxes sends nothing; one that finds a new value sends it again.
  unit->ClearLog();
  m.Refresh();
  EXPECT_TRUE(Heard().empty());
  AnalyzerSettings.VideoFilter = 0;
  // The repaint finds the video box differing from VideoFilter 0, so it acts as if the box had
  // been changed: it sends "#vf0" and restarts the calculation.
  m.Refresh();
  EXPECT_EQ(Heard(), (Lines{"#vf0", "#dm1", "#vm3"}));
}

TEST_F(MeasurTest, CorrectionSwitchSendsNothingAndAsksForARedraw) {
  // Opens the plot so that its distance note exists.
  Grafik();
  measur& m = Panel();
  GoOnline();
  CorrectionSetup.ConfigName = "Antenna 3 m + cable";
  DisplayState.RedrawRequest = 0;
  Click(m.Check1);
  EXPECT_EQ(CorrectionSetup.CorrectionOn, 1);
  EXPECT_EQ(DisplayState.RedrawRequest, 1);
  EXPECT_TRUE(Heard().empty());
  // Repainted: the distance note of the plot follows the switch.
  QLabel* note = FindGrafik()->Label("Label5");
  EXPECT_FALSE(note->isHidden());
  EXPECT_EQ(note->text(), QStringLiteral("Distance from DUT:  3m"));
  Click(m.Check1);
  EXPECT_EQ(CorrectionSetup.CorrectionOn, 0);
  EXPECT_TRUE(note->isHidden());
}

// Entries are held between 0 and 1050 and shown with two decimals in DecimalChar. Either separator
// is accepted when typed. "#cf" always uses a '.' and four integer digits, so 7,25 is sent as
// "#cf0007.250". Every Enter sends a command and sets FileMode back to live, even when the
// frequency stays.
TEST_F(MeasurTest, CentreFrequencyEntries) {
  struct Case {
    char decimal;
    QString typed;
    QString shown;
    float center;
    const char* sent;
  } const cases[] = {
      {'.', "1200", "1050.00", 1050, "#cf1050.000"},
      {'.', "-5", "0.00", 0, "#cf0000.000"},
      {'.', "12a3x", "123.00", 123, "#cf0123.000"},  // letters are discarded
      {'.', "7,25", "7.25", 7.25f, "#cf0007.250"},
      {',', "7.25", "7,25", 7.25f, "#cf0007.250"},
      {',', "1200", "1050,00", 1050, "#cf1050.000"},
      {'.', "5-3", "500.00", 500, "#cf0500.000"},  // no number: the frequency stays
      {'.', "", "500.00", 500, "#cf0500.000"},
      {'.', "1e999", "500.00", 500, "#cf0500.000"},
  };
  measur& m = Panel();
  GoOnline();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString() + " with " + c.decimal);
    DisplayState.DecimalChar = uint8_t(c.decimal);
    AnalyzerSettings.CenterFreq = 500;
    TraceStore.FileMode = kFileModeStored;
    unit->ClearLog();
    m.Text1->clear();
    // Typing would discard the letter "e", so this text is set directly to reach the parser whole.
    if (c.typed == "1e999")
      m.Text1->setText(c.typed);
    else
      Type(m.Text1, c.typed);
    PressEnter(m.Text1);
    EXPECT_EQ(m.Text1->text(), c.shown);
    EXPECT_EQ(AnalyzerSettings.CenterFreq, c.center);
    EXPECT_EQ(Heard(), Lines{c.sent});
    EXPECT_EQ(TraceStore.FileMode, kFileModeLive);
  }
  // With the calculation on it restarts after the new frequency.
  AnalyzerSettings.CalcOn = 1;
  DisplayState.DecimalChar = '.';
  unit->ClearLog();
  Enter(m.Text1, QStringLiteral("100"));
  EXPECT_EQ(Heard(), (Lines{"#cf0100.000", "#dm1", "#vm0"}));
}

// The entry is the level shown, and the stored RefLevel is the entry minus UnitOffset minus
// Attenuator. For example, "-40" with an attenuator of 10 stores -50 and sends "#rl-50.0". The
// cases show the stored level held between -99.8 and -27, so "0" stores -27 and shows -17.0.
// Commands are sent only while online.
TEST_F(MeasurTest, ReferenceLevelEntries) {
  struct Case {
    bool online;
    char decimal;
    float unitOffset;
    QString entered;
    float refLevel;
    QString shown;
    Lines sent;
  } const cases[] = {
      {false, '.', 0, "0", -27.0f, "-17.0", {}},
      {false, '.', 0, "-120", -99.8f, "-89.8", {}},
      {false, '.', 0, "1e30", -27.0f, "-17.0", {}},
      {true, '.', 0, "-40", -50, "-40.0", {"#rl-50.0", "#vm0", "#rl", "#vm0"}},
      {true, ',', 0, "-45,5", -55.5f, "-45,5", {"#rl-55.5", "#vm0", "#rl", "#vm0"}},
      {true, '.', 107, "60", -57, "60.0", {"#rl-57.0", "#vm0", "#rl", "#vm0"}},
      {true, '.', 0, "-", -30, "-20.0", {"#rl-30.0", "#vm0", "#rl", "#vm0"}},  // no number: the level stays
  };
  measur& m = Panel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entered.toStdString());
    // Goes online once, at the first online case; the cases after it stay online.
    if (c.online && LinkState.Online == 0) GoOnline();
    DisplayState.DecimalChar = uint8_t(c.decimal);
    AnalyzerSettings.RefLevel = -30;
    AnalyzerSettings.Attenuator = 10;
    CorrectionSetup.UnitOffset = c.unitOffset;
    TraceStore.SampleTrace[7] = -5;
    unit->ClearLog();
    Enter(m.Text2, c.entered);
    EXPECT_EQ(AnalyzerSettings.RefLevel, c.refLevel);
    EXPECT_EQ(m.Text2->text(), c.shown);
    EXPECT_EQ(Heard(), c.sent);
    EXPECT_EQ(TraceStore.SampleTrace[7], -5);  // no trace is cleared
  }
}

TEST_F(MeasurTest, DisplayUnitChoice) {
  measur& m = Panel();
  track& t = Open<track>("track");
  ASSERT_EQ(m.DBCombo1->count(), 3);
  EXPECT_EQ(m.DBCombo1->itemText(1), QStringLiteral("dBµV"));
  DisplayState.RedrawRequest = 0;
  // The name is kept as chosen, in the case given, while its offset of 107 is taken from the
  // matching unit.
  Choose(m.DBCombo1, QStringLiteral("DBµV"));
  EXPECT_EQ(CorrectionSetup.UnitName, "DBµV");
  EXPECT_EQ(CorrectionSetup.UnitOffset, 107.0f);
  EXPECT_EQ(DisplayState.RedrawRequest, 1);
  EXPECT_EQ(m.Text2->text(), QStringLiteral("87.0"));  // -30 + 107 + 10
  // The tracking-generator panel shows the level in the new unit.
  EXPECT_EQ(t.Label4->text(), QStringLiteral("DBµV"));
  EXPECT_EQ(t.Text1->text(), QStringLiteral("57.0"));

  // Typed characters are discarded; an unknown name changes nothing.
  m.DBCombo1->setEditText(QStringLiteral("V"));
  Type(m.DBCombo1->lineEdit(), QStringLiteral("olt"));
  EXPECT_EQ(m.DBCombo1->currentText(), QStringLiteral("V"));
  // "V" names no unit, so Enter leaves the unit and its offset as they were.
  PressEnter(m.DBCombo1->lineEdit());
  EXPECT_EQ(CorrectionSetup.UnitName, "DBµV");
  EXPECT_EQ(CorrectionSetup.UnitOffset, 107.0f);

  // A name longer than the unit field is found again by the name kept.
  Choose(m.DBCombo1, QStringLiteral("dBµV per square metre"));
  // The kept name has 20 characters, which drops the final "e".
  EXPECT_EQ(CorrectionSetup.UnitName, "dBµV per square metr");
  EXPECT_EQ(CorrectionSetup.UnitOffset, 5.5f);
  m.Refresh();
  EXPECT_EQ(CorrectionSetup.UnitName, "dBµV per square metr");
  EXPECT_EQ(CorrectionSetup.UnitOffset, 5.5f);
  EXPECT_EQ(m.DBCombo1->currentText(), QStringLiteral("dBµV per square metr"));

  // A unit the table does not hold falls back to dBmW at the repaint.
  CorrectionSetup.UnitName = "furlongs";
  CorrectionSetup.UnitOffset = 3;
  m.Refresh();
  EXPECT_EQ(CorrectionSetup.UnitName, "dBmW");
  EXPECT_EQ(CorrectionSetup.UnitOffset, 0.0f);
  EXPECT_EQ(m.DBCombo1->currentText(), QStringLiteral("dBmW"));
}

// A configuration that is found sets FileMode back to live. Label3 and Label4 show its distance
// when the distance is nonzero. The plot's note is shown only when the distance is nonzero and the
// correction is on, which is why "Bob's chain" shows no note.
TEST_F(MeasurTest, ConfigurationChoiceAndDistance) {
  Grafik();
  measur& m = Panel();
  QLabel* note = FindGrafik()->Label("Label5");
  struct Case {
    const char* chosen;
    uint8_t correctionBefore;
    bool found;
    const char* configName;
    uint8_t correctionOn;
    int32_t deviceA;
    int32_t deviceE;
    float configDist;
    bool labels;
    bool note;
  } const cases[] = {
      {"antenna 3 m + cable", 1, true, "antenna 3 m + cable", 1, 1, 0, 3, true, true},
      {"Bob's chain", 0, true, "Bob's chain", 0, 1, 4, 3, true, false},
      {"Cable only", 1, true, "Cable only", 1, 2, 0, 0, false, false},
      {"Uncalibrated antenna", 1, true, "Uncalibrated antenna", 1, 3, 0, 0, false, false},
      // Not a configuration: the correction goes off, the configuration stays.
      {"Bob*", 1, false, "Uncalibrated antenna", 0, 3, 0, 0, false, false},
  };
  GoOnline();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    CorrectionSetup.CorrectionOn = c.correctionBefore;
    TraceStore.FileMode = kFileModeStored;
    Choose(m.DBCombo2, QString::fromUtf8(c.chosen));
    EXPECT_EQ(CorrectionSetup.ConfigName, c.configName);
    EXPECT_EQ(CorrectionSetup.CorrectionOn, c.correctionOn);
    EXPECT_EQ(TraceStore.FileMode, c.found ? kFileModeLive : kFileModeStored);
    // Devices and labels are checked only after a choice that was found.
    if (TraceStore.FileMode == kFileModeLive) {
      EXPECT_EQ(CorrectionSetup.DeviceA, c.deviceA);
      EXPECT_EQ(CorrectionSetup.DeviceE, c.deviceE);
      EXPECT_EQ(CorrectionSetup.ConfigDist, c.configDist);
      EXPECT_EQ(m.Label4->isHidden(), !c.labels);
      EXPECT_EQ(m.Label3->isHidden(), !c.labels);
      if (c.labels) {
        EXPECT_EQ(m.Label4->text(), QStringLiteral("3"));
      }
      EXPECT_EQ(note->isHidden(), !c.note);
    }
  }
  EXPECT_TRUE(Heard().empty());
}

// In live mode the repaint checks the configuration against the table and clears what it cannot
// find. In stored-file mode it takes the record as it stands.
TEST_F(MeasurTest, RepaintOfAConfigurationInLiveAndInFileMode) {
  Grafik();
  measur& m = Panel();
  CorrectionSetupRecord& c = CorrectionSetup;
  // Live, not in the table: "Not set" and no devices.
  c.ConfigName = "Gone";
  c.DeviceA = 1;
  c.DeviceC = 9;
  c.ConfigDist = 3;
  m.Refresh();
  EXPECT_EQ(c.ConfigName, "Not set");
  EXPECT_EQ(m.DBCombo2->currentText(), QStringLiteral("Not set"));
  EXPECT_EQ(c.DeviceA, 0);
  EXPECT_EQ(c.DeviceC, 0);
  EXPECT_EQ(c.ConfigDist, 0.0f);
  EXPECT_TRUE(m.Label4->isHidden());

  // A stored file: its name and distance are shown as they came, the devices stay.
  TraceStore.FileMode = kFileModeStored;
  c.ConfigName = "Chain of the file";
  c.ConfigDist = 10;
  c.CorrectionOn = 1;
  c.DeviceB = 6;
  m.Refresh();
  EXPECT_EQ(c.ConfigName, "Chain of the file");
  EXPECT_EQ(m.DBCombo2->currentText(), QStringLiteral("Chain of the file"));
  EXPECT_EQ(c.DeviceB, 6);
  EXPECT_EQ(c.ConfigDist, 10.0f);
  EXPECT_FALSE(m.Label4->isHidden());
  EXPECT_EQ(m.Label4->text(), QStringLiteral("10"));
  EXPECT_EQ(FindGrafik()->Label("Label5")->text(), QStringLiteral("Distance from DUT:  10m"));

  // Pressing Enter on "Not set" switches the correction off and keeps the configuration.
  TraceStore.FileMode = kFileModeLive;
  m.DBCombo2->setEditText(QStringLiteral("Not set"));
  PressEnter(m.DBCombo2->lineEdit());
  EXPECT_EQ(c.CorrectionOn, 0);
}

// The panels are closed before the tables are emptied, and the panel is reopened afterwards, so
// its combos are built from empty tables.
TEST_F(MeasurTest, EmptyTablesMakeTheCombosInert) {
  ClosePanels();
  UseDatabase(QStringLiteral("DELETE FROM unit; DELETE FROM config;"));
  measur& m = Panel();
  CorrectionSetup.CorrectionOn = 1;
  CorrectionSetup.UnitName = "dBµV";
  DisplayState.RedrawRequest = 0;
  Choose(m.DBCombo1, QStringLiteral("dBµV"));
  Choose(m.DBCombo2, QStringLiteral("x"));
  Type(m.DBCombo2->lineEdit(), QStringLiteral("y"));
  EXPECT_EQ(m.DBCombo2->currentText(), QStringLiteral("xy"));  // keys are not even discarded
  PressEnter(m.DBCombo2->lineEdit());
  // Neither choice found anything, so the correction stays on and no redraw is asked for.
  EXPECT_EQ(CorrectionSetup.CorrectionOn, 1);
  EXPECT_EQ(DisplayState.RedrawRequest, 0);
}

TEST_F(MeasurTest, LoadPlacesThePanelAndKeepsItsOpenFlag) {
  WindowPlacement.MeasurLeft = 1500;
  WindowPlacement.MeasurTop = 300;
  measur& m = Panel();
  // At 15 twips a pixel, 1500 and 300 twips give 100 and 20 pixels.
  EXPECT_EQ(m.pos(), QPoint(100, 20));
  EXPECT_EQ(m.windowTitle(), QStringLiteral("Measurement"));
  EXPECT_EQ(DisplayState.MeasurOpen, 1);
  ClosePanels();
  EXPECT_EQ(DisplayState.MeasurOpen, 0);
}
