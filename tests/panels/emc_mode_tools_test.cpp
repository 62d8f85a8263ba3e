// The Normal-mode tools (Toolbox, Autostore) against the EMC mode: once the EMC window has the
// main window, nothing left on screen starts a series of stores or retunes the analyzer panels.
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <memory>

#include "core/records/records.h"
#include "link/unit_connection.h"
#include "mainwindow/autostore/autost.h"
#include "mainwindow/mdi.h"
#include "mainwindow/toolbox/setsingle.h"
#include "mainwindow/window_registry.h"
#include "panel_fixture.h"
#include "platform/program_folder.h"

class EmcModeToolsTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    platform::SetProgramFolder(dir.path());
    UseDatabase();
  }
  void TearDown() override {
    mdi.reset();
    platform::SetProgramFolder(QString());
    PanelTest::TearDown();
  }
  // The main window in Normal mode, online with a unit whose firmware shows the Toolbox, and
  // the Toolbox and the Autostore window open.
  void StartWithTools() {
    prompts.ExpectMessageBox("Generate new default settings", "Load default settings", platform::MsgBoxResult::Ok);
    mdi = std::make_unique<MDI>();
    mdi->Form_Load();
    unit->Config().firmware = 170;
    ConnectUnit();
    ASSERT_EQ(LinkState.Online, 1);
    ASSERT_TRUE(mdi->Command6->isVisible());
    Click(mdi->Command6);
    mdi->MenuItem(QStringLiteral("mnuautostore"))->trigger();
    ASSERT_NE(FindWindow(QStringLiteral("setsingle")), nullptr);
    ASSERT_NE(FindWindow(QStringLiteral("autost")), nullptr);
  }
  std::unique_ptr<MDI> mdi;
};

TEST_F(EmcModeToolsTest, AfterTheSwitchToEmcNeitherToolStoresNorOpensAPanel) {
  StartWithTools();
  mdi->MenuItem(QStringLiteral("mnuemc"))->trigger();
  QCoreApplication::processEvents();
  ASSERT_NE(FindWindow(QStringLiteral("emc")), nullptr);

  // Whatever is still on screen is pressed as a user would.
  if (auto* store = qobject_cast<autost*>(FindWindow(QStringLiteral("autost")))) store->Command2->click();
  if (auto* toolbox = qobject_cast<setsingle*>(FindWindow(QStringLiteral("setsingle")))) Click(toolbox->Command5);
  QCoreApplication::processEvents();

  EXPECT_EQ(AutoStoreState.AutoSaveRunning, 0);
  EXPECT_EQ(DisplayState.AutoMode, 0);
  EXPECT_FALSE(mdi->ckauto->isChecked());
  EXPECT_EQ(FindWindow(QStringLiteral("measur")), nullptr);
  EXPECT_EQ(DisplayState.MeasurOpen, 0);
  for (int tick = 0; tick < 70; ++tick) {
    clock.Advance(1);
    mdi->Timer1_Timer();
  }
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Automess.mes"))));
}
