// The Configuration window on a real main database: the chain it shows, the components it
// stores in positions A to E, and the configuration it hands to the other windows by name.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "core/records/records.h"
#include "editor_fixture.h"
#include "support/input_events.h"
#include "testdefs/config_editor.h"

namespace {

const QString kChain = QStringLiteral("Antenna 3 m + cable");
const QString kAntenna = QStringLiteral("Biconical/log-periodic antenna");
const QString kCable = QStringLiteral("Cable 10 m");
const QString kAmplifier = QStringLiteral("Preamp 20 dB");
const QString kNotSet = QStringLiteral("Not set");

// Adds to the fixture's database a component Preamp 20 dB (number 3), a component Horn (number 4,
// distance 1.5) and a configuration Bare with no devices set.
class ConfigEditorTest : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    // As the tests below check, Horn is offered only in position A and shows the antenna distance,
    // while Preamp 20 dB is offered in every position.
    UseDatabase(QStringLiteral("INSERT INTO losHead (losnr, losname, lostyp, Distance) VALUES (3, 'Preamp 20 dB', 2, 0);"
                               "INSERT INTO losHead (losnr, losname, lostyp, Distance) VALUES (4, 'Horn', 0, 1.5);"
                               "INSERT INTO config (configname) VALUES ('Bare');"));
  }
  // Reads one device field of a configuration row, for example Device("devicea") for the component
  // number stored in position A of the chain. It gives 0 when the field is NULL or the row is
  // missing.
  int Device(const char* field, const QString& config = kChain) {
    return Query(QStringLiteral("SELECT %1 FROM config WHERE configname = ?").arg(QLatin1String(field)), {config})
        .toInt();
  }
  // The distance counts as shown only when the frame and both labels are visible; isVisibleTo
  // ignores whether the window itself is on screen.
  static bool AntennaShown(configdef& w) {
    return w.Frame2->isVisibleTo(&w) && w.Label3->isVisibleTo(&w) && w.Label4->isVisibleTo(&w);
  }
};

TEST_F(ConfigEditorTest, ShowsTheChainWithTheAntennaAndItsDistance) {
  configdef& w = Open<configdef>("configdef");
  Snapshot(&w, QStringLiteral("configdef"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Configuration"));
  EXPECT_EQ(w.DBCombo1->currentText(), kChain);
  EXPECT_EQ(w.devices[0]->currentText(), kAntenna);
  EXPECT_TRUE(AntennaShown(w));
  EXPECT_EQ(w.Label3->text(), QStringLiteral("Distance in m"));
  EXPECT_EQ(w.Label4->text(), QStringLiteral("3"));
  EXPECT_EQ(w.devices[1]->currentText(), kCable);
  for (int i = 2; i < 5; ++i) EXPECT_EQ(w.devices[size_t(i)]->currentText(), kNotSet);
  // Position A lists every component, B to E loss and gain components only.
  EXPECT_EQ(w.devices[0]->count(), 4);
  // Two entries, the cable and the preamp; the antenna and Horn are left out after position A.
  EXPECT_EQ(w.devices[1]->count(), 2);
  EXPECT_EQ(w.devices[1]->findText(kAntenna), -1);

  // Chosen in lower case, the combo shows the stored spelling Bare, and every position follows the
  // new row.
  input::Choose(w.DBCombo1, QStringLiteral("bare"));
  EXPECT_EQ(w.DBCombo1->currentText(), QStringLiteral("Bare"));
  for (QComboBox* box : w.devices) EXPECT_EQ(box->currentText(), kNotSet);
  EXPECT_FALSE(AntennaShown(w));
}

TEST_F(ConfigEditorTest, ChoicesStoreTheComponentNumbers) {
  configdef& w = Open<configdef>("configdef");
  // Each row chooses a name in one position and gives the number then stored, whether the distance
  // shows and, when set, the distance text. The rows run in order on one window, so each row
  // starts from the state the previous row left.
  const struct {
    int position;
    const char* field;
    QString name;
    int stored;
    bool antennaShown;
    QString distance;
  } cases[] = {
      {0, "devicea", kCable, 2, false, {}},
      {0, "devicea", QStringLiteral("Horn"), 4, true, QStringLiteral("1.5")},
      {1, "deviceb", kAmplifier, 3, true, {}},
      {2, "devicec", kCable, 2, true, {}},
      {3, "deviced", kAmplifier, 3, true, {}},
      {4, "devicee", kCable, 2, true, {}},
      {4, "devicee", QStringLiteral("Horn"), 2, true, {}},  // not offered after A: nothing stored
  };
  // In the last row Horn is not offered after position A, so devicee keeps the 2 stored by the row
  // before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString() + " in " + c.field);
    input::Choose(w.devices[size_t(c.position)], c.name);
    EXPECT_EQ(Device(c.field), c.stored);
    EXPECT_EQ(AntennaShown(w), c.antennaShown);
    // Only the Horn row checks the distance: 1.5, taken from its Distance column.
    if (!c.distance.isEmpty()) { EXPECT_EQ(w.Label4->text(), c.distance); }
  }
  EXPECT_EQ(w.devices[4]->currentText(), kCable);
  // Enter stores the name shown; other keys change nothing.
  w.devices[3]->setEditText(kCable);
  // Enter stores the number of the shown name, 2 for the cable.
  input::PressEnter(w.devices[3]);
  EXPECT_EQ(Device("deviced"), 2);
  // A typed key leaves the shown text as it was.
  input::Type(w.devices[3], QStringLiteral("x"));
  EXPECT_EQ(w.devices[3]->currentText(), kCable);
  // Bare's devicea is still 0, because every choice above went into the chain being shown.
  EXPECT_EQ(Device("devicea", QStringLiteral("Bare")), 0);
}

TEST_F(ConfigEditorTest, AnAntennaAfterPositionAIsMarkedNotValid) {
  // devicec 1 is the antenna, which only position A takes; deviced 99 names no component and shows
  // as Not set.
  Sql(QStringLiteral("UPDATE config SET devicec = 1, deviced = 99 WHERE configname = 'Antenna 3 m + cable'"));
  configdef& w = Open<configdef>("configdef");
  EXPECT_EQ(w.devices[2]->currentText(), kAntenna + QStringLiteral(" (antenna: not valid here)"));
  EXPECT_EQ(w.devices[3]->currentText(), kNotSet);
  // Confirming the marked text stores nothing: the number stays.
  input::Click(w.devices[2]->lineEdit());
  // The stored number is still 1 after the click.
  EXPECT_EQ(Device("devicec"), 1);
}

TEST_F(ConfigEditorTest, ActivationFollowsTheConfigurationChosenElsewhere) {
  configdef& w = Open<configdef>("configdef");
  // Padded and in a different case, the name still finds Bare on activation.
  EditorState.CurrentConfigName = QStringLiteral(" BARE ");
  w.Form_Activate();
  EXPECT_EQ(w.DBCombo1->currentText(), QStringLiteral("Bare"));
  // Deactivation writes back the stored spelling of the shown name.
  w.Form_Deactivate();
  EXPECT_EQ(EditorState.CurrentConfigName, QStringLiteral("Bare"));
  // Deleted meanwhile: the window shows a configuration of the table and stores into it only.
  Sql(QStringLiteral("DELETE FROM config WHERE configname = 'Bare'"));
  w.Form_Activate();
  // Only the chain is left; the choice then updates that row, so the count stays 1 and no row for
  // Bare is created again.
  EXPECT_EQ(w.DBCombo1->count(), 1);
  input::Choose(w.devices[0], kCable);
  EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM config")).toInt(), 1);
}

TEST_F(ConfigEditorTest, AnEmptyTableTakesKeysAndStoresNothing) {
  Sql(QStringLiteral("DELETE FROM config"));
  configdef& w = Open<configdef>("configdef");
  // With no rows the combo still takes typed text.
  input::Type(w.DBCombo1, QStringLiteral("ab"));
  EXPECT_EQ(w.DBCombo1->currentText(), QStringLiteral("ab"));
  input::Choose(w.devices[0], kCable);
  w.Form_Deactivate();
  // The typed text is not kept as the current name, which stays empty.
  EXPECT_EQ(EditorState.CurrentConfigName, QString());
}

}  // namespace
