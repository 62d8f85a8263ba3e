/*
 * Checks that the measurement, display-mode and tracking panels work together over the emulated
 * link. Reading every setting from the unit must update all three open panels and resend a setting
 * that changed as a result. While another link exchange is waiting for window events, each listed
 * control action must be refused. A refused action sends nothing, leaves the shared records as
 * they were and puts its control back to what it showed before. The fixture adds only the main
 * database to PanelTest.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include "core/records/records.h"
#include "core/widgets/mouse_up.h"
#include "link/link_exchange.h"
#include "link/setting_sequences.h"
#include "mainwindow/panels/detec.h"
#include "mainwindow/panels/measur.h"
#include "mainwindow/panels/track.h"
#include "panel_fixture.h"

using Lines = std::vector<std::string>;

class PanelsTogetherTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    UseDatabase();
  }
};

TEST_F(PanelsTogetherTest, ReadingTheSettingsRepaintsEveryOpenPanel) {
  measur& m = Open<measur>("measur");
  detec& d = Open<detec>("detec");
  track& t = Open<track>("track");
  emulator::UnitSettings& u = unit->MutableSettings();
  u.centerMHz = 123.4;
  u.spanMHz = 50;
  u.attenuatorDb = 20;
  u.refLevelDb = -40;
  u.rbwKHz = 9;
  u.videoFilter = 1;
  u.calcOn = true;
  u.viewMode = 3;
  u.trackGenOn = true;
  u.trackGenLevelDb = -12;
  // The unit's settings are set before GoOnline, and GoOnline clears the log, so Heard() below
  // holds only the traffic of the read.
  GoOnline();
  ReadAllSettings();

  EXPECT_TRUE(m.ospan(4)->isChecked());
  EXPECT_TRUE(m.oatt(2)->isChecked());
  EXPECT_TRUE(m.obw(2)->isChecked());
  EXPECT_EQ(m.Text1->text(), QStringLiteral("123.40"));
  EXPECT_EQ(m.Text2->text(), QStringLiteral("-20.0"));
  EXPECT_TRUE(m.CVideo->isChecked());
  EXPECT_TRUE(d.Check7->isChecked());
  EXPECT_TRUE(d.odet(3)->isChecked());
  EXPECT_TRUE(d.odet(3)->isEnabled());
  EXPECT_TRUE(t.ctrack->isChecked());
  EXPECT_EQ(t.Text1->text(), QStringLiteral("-12.0"));
  // The video filter box changed with the read, so its setting went out again, followed by
  // the restart of the calculation.
  const Lines sent = Heard();
  ASSERT_GE(sent.size(), 3u);
  // The last three lines are the video filter setting sent again with value 1 ("#vf1"), then the
  // two lines that restart the calculation, ending with the view mode 3 read in ("#vm3").
  EXPECT_EQ(Lines(sent.end() - 3, sent.end()), (Lines{"#vf1", "#dm1", "#vm3"}));

  // A second read with nothing changed sends only the reads.
  unit->ClearLog();
  ReadAllSettings();
  // Only the last line is checked, so any change-driven resend would have to come after the reads
  // to fail this.
  EXPECT_EQ(Heard().back(), "#uc");
}

TEST_F(PanelsTogetherTest, NoActionStartsInsideAnotherExchange) {
  measur& m = Open<measur>("measur");
  detec& d = Open<detec>("detec");
  track& t = Open<track>("track");
  GoOnline();
  // Records are copied by value, so each field can be compared against its state before any action
  // ran.
  const AnalyzerSettingsRecord settings = AnalyzerSettings;
  const DisplayStateRecord display = DisplayState;
  const LimitSelectionRecord limits = LimitSelection;
  const struct {
    const char* name;
    std::function<void()> act;
  } actions[] = {
      {"ospan", [&] { Click(m.ospan(10)); }},
      {"obw", [&] { Click(m.obw(2)); }},
      {"oatt", [&] { Click(m.oatt(4)); }},
      {"CVideo", [&] { Click(m.CVideo); }},
      {"db", [&] { Click(m.db); }},
      {"Check1", [&] { Click(m.Check1); }},
      {"Text1", [&] { Enter(m.Text1, QStringLiteral("100")); }},
      {"Text2", [&] { Enter(m.Text2, QStringLiteral("-60")); }},
      {"unit", [&] { Choose(m.DBCombo1, QStringLiteral("dBµV")); }},
      {"config", [&] { Choose(m.DBCombo2, QStringLiteral("Antenna 3 m + cable")); }},
      {"odet", [&] { Click(d.odet(1)); }},
      {"Check7", [&] { Click(d.Check7); }},
      {"Command1", [&] { Click(d.Command1); }},
      {"Command2", [&] { Click(d.Command2); }},
      {"Command3", [&] { Click(d.Command3); }},
      {"cset", [&] { d.cset->setCurrentIndex(5); }},
      {"view", [&] { Click(d.Check3); }},
      {"omemb", [&] { Click(d.omemb(1)); }},
      {"limit", [&] { Choose(d.DBCombo1, QStringLiteral("CISPR 32 B radiated QP 3 m")); }},
      {"ctrack", [&] { Click(t.ctrack); }},
      {"level", [&] { Enter(t.Text1, QStringLiteral("0")); }},
  };
  // What the controls of the three panels show.
  auto shown = [&] {
    QStringList states;
    for (QWidget* panel : std::initializer_list<QWidget*>{&m, &d, &t}) {
      for (QAbstractButton* b : panel->findChildren<QAbstractButton*>())
        if (b->isCheckable()) states << b->objectName() + b->property("index").toString() + (b->isChecked() ? "+" : "-");
      for (QLineEdit* e : panel->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parentWidget())) states << e->objectName() + "=" + e->text();
      for (QComboBox* c : panel->findChildren<QComboBox*>()) states << c->objectName() + "=" + c->currentText();
    }
    return states;
  };
  const QStringList before = shown();
  {
    // Another exchange is waiting for window events.
    LinkExchange running;
    LinkEventPoint events;
    for (const auto& action : actions) {
      SCOPED_TRACE(action.name);
      action.act();
      // The refused choice is not left showing on its control.
      EXPECT_EQ(shown().join(" ").toStdString(), before.join(" ").toStdString());
      EXPECT_TRUE(Heard().empty());
      EXPECT_EQ(AnalyzerSettings.Span, settings.Span);
      EXPECT_EQ(AnalyzerSettings.RbwKHz, settings.RbwKHz);
      EXPECT_EQ(AnalyzerSettings.Attenuator, settings.Attenuator);
      EXPECT_EQ(AnalyzerSettings.VideoFilter, settings.VideoFilter);
      EXPECT_EQ(AnalyzerSettings.DbPerDiv, settings.DbPerDiv);
      EXPECT_EQ(AnalyzerSettings.CenterFreq, settings.CenterFreq);
      EXPECT_EQ(AnalyzerSettings.RefLevel, settings.RefLevel);
      EXPECT_EQ(AnalyzerSettings.ReadMode, settings.ReadMode);
      EXPECT_EQ(AnalyzerSettings.CalcOn, settings.CalcOn);
      EXPECT_EQ(AnalyzerSettings.SettingsMemoryNo, settings.SettingsMemoryNo);
      EXPECT_EQ(AnalyzerSettings.TrackGenOn, settings.TrackGenOn);
      EXPECT_EQ(AnalyzerSettings.TrackGenLevel, settings.TrackGenLevel);
      // Correction fields are compared with fixed values rather than a copy, so the refused unit
      // and configuration choices must leave the correction off and both names at these texts.
      EXPECT_EQ(CorrectionSetup.CorrectionOn, 0);
      EXPECT_EQ(CorrectionSetup.UnitName, "dBmW");
      EXPECT_EQ(CorrectionSetup.ConfigName, "Not set");
      EXPECT_EQ(DisplayState.ViewMaxHold, display.ViewMaxHold);
      EXPECT_EQ(DisplayState.ViewB, display.ViewB);
      EXPECT_EQ(LimitSelection.MaxLimitNr, limits.MaxLimitNr);
    }
  }
  EXPECT_EQ(d.cset->currentIndex(), 1);  // the list shows the memory in use again
  // Once the exchange is over the same action runs.
  Click(m.ospan(10));
  // Exactly one command goes out, which shows the guard ends with the exchange and no refused
  // action was queued to run later.
  EXPECT_EQ(Heard(), (Lines{"#sp0"}));
}
