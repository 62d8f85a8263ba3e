/*
 * Tests for the tracking generator panel. Its switch and level entry must change the settings and
 * send commands only to a unit with a generator (model 7340, not 7320). Shown values follow the
 * display unit's offset and decimal character.
 */
#include <QLabel>
#include <QLineEdit>

#include "core/records/records.h"
#include "core/widgets/mouse_up.h"
#include "mainwindow/panels/track.h"
#include "panel_fixture.h"

using Lines = std::vector<std::string>;

class TrackTest : public PanelTest {
 protected:
  track& Panel() { return Open<track>("track"); }
};

TEST_F(TrackTest, SwitchSendsTheLevelAndTheSwitchOnlyToAUnitWithAGenerator) {
  struct Case {
    std::string model;
    Lines on;
    Lines off;
  } const cases[] = {
      {"7340", {"#tl-50.0", "#tl", "#tg1", "#tl-50.0", "#tl"}, {"#tl-50.0", "#tl", "#tg0"}},
      {"7320", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    AnalyzerSettings.TrackGenOn = 0;
    track& t = Panel();
    GoOnline(c.model);
    Click(t.ctrack);
    EXPECT_EQ(AnalyzerSettings.TrackGenOn, 1);
    EXPECT_EQ(Heard(), c.on);
    unit->ClearLog();
    Click(t.ctrack);
    EXPECT_EQ(AnalyzerSettings.TrackGenOn, 0);
    EXPECT_EQ(Heard(), c.off);
    EXPECT_EQ(unit->Settings().trackGenOn, false);
  }
  // Keys and repaints do not act.
  track& t = Panel();
  unit->ClearLog();
  PressKey(t.ctrack, Qt::Key_Space, QStringLiteral(" "));
  AnalyzerSettings.TrackGenOn = 1;
  // A repaint with TrackGenOn set ticks the box without sending, and the Space key above sends
  // nothing either.
  t.Refresh();
  EXPECT_TRUE(t.ctrack->isChecked());
  EXPECT_TRUE(Heard().empty());
}

TEST_F(TrackTest, LevelEntries) {
  struct Case {
    std::string model;  // empty: offline
    char decimal;
    float unitOffset;
    QString typed;
    float level;
    QString shown;
    Lines sent;
  } const cases[] = {
      {"", '.', 0, "10", 1, "1.0", {}},
      {"", '.', 0, "-60", -50, "-50.0", {}},
      {"", '.', 10, "5", -5, "5.0", {}},
      {"", '.', 10, "20", 1, "11.0", {}},
      {"", ',', 0, "-7.5", -7.5f, "-7,5", {}},
      {"", '.', 0, "-7,5", -7.5f, "-7.5", {}},
      {"", '.', 0, "-1x2", -12, "-12.0", {}},  // letters are discarded
      {"", '.', 0, "--", -20, "-20.0", {}},    // no number: the level stays
      {"7340", '.', 0, "-5", -5, "-5.0", {"#tl-05.0", "#tl"}},
      {"7340", ',', 0, "0,5", 0.5f, "0,5", {"#tl+00.5", "#tl"}},
      {"7320", '.', 0, "-5", -5, "-5.0", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model + " " + c.typed.toStdString());
    track& t = Panel();
    if (!c.model.empty()) GoOnline(c.model);
    DisplayState.DecimalChar = uint8_t(c.decimal);
    CorrectionSetup.UnitOffset = c.unitOffset;
    AnalyzerSettings.TrackGenLevel = -20;
    unit->ClearLog();
    t.Text1->clear();
    Type(t.Text1, c.typed);
    PressEnter(t.Text1);
    EXPECT_EQ(AnalyzerSettings.TrackGenLevel, c.level);
    EXPECT_EQ(t.Text1->text(), c.shown);
    EXPECT_EQ(Heard(), c.sent);
    // Panels are closed and the link dropped, so the next case starts offline unless it names a
    // model.
    ClosePanels();
    LinkState.Comm1.reset();
    LinkState.Online = 0;
  }
}

TEST_F(TrackTest, RepaintShowsTheLevelInTheDisplayUnit) {
  CorrectionSetup.UnitName = "dBµV";
  CorrectionSetup.UnitOffset = 107;
  AnalyzerSettings.TrackGenLevel = -12.5f;
  AnalyzerSettings.TrackGenOn = 1;
  WindowPlacement.TrackLeft = 3000;
  WindowPlacement.TrackTop = 1500;
  track& t = Panel();
  EXPECT_EQ(t.Label4->text(), QStringLiteral("dBµV"));
  // The level -12.5 plus the offset 107 is shown as 94.5; the stored position 3000, 1500 gives
  // 200, 100, a fifteenth each.
  EXPECT_EQ(t.Text1->text(), QStringLiteral("94.5"));
  EXPECT_TRUE(t.ctrack->isChecked());
  EXPECT_EQ(t.pos(), QPoint(200, 100));
  EXPECT_EQ(DisplayState.TrackOpen, 1);
  ClosePanels();
  EXPECT_EQ(DisplayState.TrackOpen, 0);
}
