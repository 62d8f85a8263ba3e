// The items "&Measurement", "&Display Mode" and "&Tracking" of the menu "&Settings" in the real
// main window: they load their panel, and a panel open behind others comes to the front
// without a repaint.
#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "display/grafik.h"
#include "mainwindow/mdi.h"
#include "core/window_registry.h"
#include "panel_fixture.h"
#include "platform/program_folder.h"

namespace {

class PanelMenuItemsTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    platform::SetProgramFolder(dir.path());
    UseDatabase();
    // No setting.def yet: the start-up asks and places the panels at their default places.
    prompts.ExpectMessageBox("Generate new default settings", "Load default settings", platform::MsgBoxResult::Ok);
    mdi = std::make_unique<MDI>();
    mdi->Form_Load();
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    mdi.reset();
    platform::SetProgramFolder(QString());
    PanelTest::TearDown();
  }
  std::unique_ptr<MDI> mdi;
};

TEST_F(PanelMenuItemsTest, APanelOpenBehindOthersComesToTheFrontUnrepainted) {
  // Each menu item, its panel and an entry box of the panel (Display Mode has none).
  const struct {
    const char* item;
    const char* name;
    const char* entryBox;
  } items[] = {{"Measurement", "measur", "Text1"}, {"Detectors", "detec", nullptr}, {"Tracking", "track", "Text1"}};
  QMdiSubWindow* plot = ChildFrame(FindGrafik());
  ASSERT_NE(plot, nullptr);
  for (const auto& [item, name, entryBox] : items) {
    SCOPED_TRACE(item);
    QWidget* panel = FindWindow(QString::fromLatin1(name));
    ASSERT_NE(panel, nullptr);
    QMdiSubWindow* frame = ChildFrame(panel);
    ASSERT_NE(frame, nullptr);
    // Text typed but not applied stays until the panel's next repaint.
    QLineEdit* box = entryBox ? panel->findChild<QLineEdit*>(QString::fromLatin1(entryBox)) : nullptr;
    if (entryBox) {
      ASSERT_NE(box, nullptr);
      box->setText(QStringLiteral("123"));
    }
    mdi->MdiArea->setActiveSubWindow(plot);  // the plot clicked: the panel lies behind it
    ASSERT_EQ(mdi->MdiArea->activeSubWindow(), plot);

    mdi->MenuItem(QString::fromLatin1(item))->trigger();
    EXPECT_EQ(FindWindow(QString::fromLatin1(name)), panel) << "the same panel, not a new one";
    EXPECT_EQ(mdi->MdiArea->activeSubWindow(), frame);
    const QList<QMdiSubWindow*> stacked = mdi->MdiArea->subWindowList(QMdiArea::StackingOrder);
    EXPECT_EQ(stacked.indexOf(frame), stacked.size() - 1);
    if (box) {
      EXPECT_EQ(box->text(), QStringLiteral("123")) << "repainted";
    }
  }
  // A closed panel is loaded by its item.
  UnloadWindow(QStringLiteral("track"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(FindWindow(QStringLiteral("track")), nullptr);
  mdi->MenuItem(QStringLiteral("Tracking"))->trigger();
  QWidget* track = FindWindow(QStringLiteral("track"));
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(mdi->MdiArea->activeSubWindow(), ChildFrame(track));
}

}  // namespace
