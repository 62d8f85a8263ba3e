#include "held_main_window.h"

#include <QCoreApplication>
#include <algorithm>

#include "core/records/records.h"
#include "core/window_registry.h"
#include "link/unit_connection.h"
#include "mainwindow/panels/detec.h"
#include "mainwindow/panels/measur.h"
#include "platform/program_folder.h"
#include "support/scripted_prompts_fixture.h"

void HeldMainWindowTest::SetUp() {
  PanelTest::SetUp();
  platform::SetProgramFolder(dir.path());
  UseDatabase(QStringLiteral(
      "INSERT INTO config (configname, devicea, deviceb, devicec, deviced, devicee) VALUES"
      "  ('Cable only', 2, 0, 0, 0, 0);"));
  unit->Config().spectrum.carriers.push_back({kCarrierMHz, kCarrierDbm});
}

void HeldMainWindowTest::TearDown() {
  mdi.reset();
  held.reset();
  platform::SetProgramFolder(QString());
  PanelTest::TearDown();
}

void HeldMainWindowTest::StartOnline() {
  prompts.ExpectMessageBox(QStringLiteral("Generate new default settings"), QStringLiteral("Load default settings"),
                           platform::MsgBoxResult::Ok);
  mdi = std::make_unique<MDI>();
  mdi->Form_Load();
  ConnectUnit();
  ASSERT_EQ(LinkState.Online, 1);
  ExpectPromptsSatisfied(prompts);
  prompts.Clear();
}

measur& HeldMainWindowTest::Measurement() { return *Found<measur>("measur"); }
detec& HeldMainWindowTest::DisplayMode() { return *Found<detec>("detec"); }

void HeldMainWindowTest::Hold() {
  held.emplace(dir.filePath(QStringLiteral("default.mdb")));
  ASSERT_TRUE(held->Holding());
}

void HeldMainWindowTest::Release() { held.reset(); }

void HeldMainWindowTest::Timer1Ticks(int n) {
  for (int i = 0; i < n; ++i) {
    clock.Advance(1);
    mdi->Timer1_Timer();
    QCoreApplication::processEvents();
  }
}

double HeldMainWindowTest::SamplePeakDbm() const {
  const auto first = TraceStore.SampleTrace.begin() + 1;
  return *std::max_element(first, first + TraceStore.TracePoints) / 2.5;
}
