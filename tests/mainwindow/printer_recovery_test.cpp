// A print that cannot start leaves printing usable: after it the user chooses a file in
// "Prin&ter setup" and the next "&Print" writes it, whether the failed print was the user's own
// or an automatic one (Autostore's "print after storage").
#include <QApplication>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>

#include "core/records/records.h"
#include "main_window_fixture.h"
#include "mainwindow/autostore/auto_save.h"
#include "print/printer.h"
#include "core/window_registry.h"
#include "print/setprn.h"

namespace {

class PrinterRecoveryTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The printer settings window itself, not the stand-in of the fixture.
    RegisterWindow(QStringLiteral("setprn"), [] { return static_cast<QWidget*>(new setprn); },
                   [](QWidget* window) { static_cast<setprn*>(window)->Form_Paint(); });
    StartNormal();
    // As on a computer without printers before "Prin&ter setup": PDF output with no file.
    QPrinter& printer = SharedPrinter();
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    AutoStoreState.AutoSaveTemplate = Path(QStringLiteral("Auto"));
  }
  void TearDown() override {
    SharedPrinter().setOutputFileName(QString());
    SharedPrinter().setPageSize(QPageSize(QPageSize::A4));
    MainWindowTest::TearDown();
  }

  // "Print" on the toolbar, then "&Print" in the printer settings window.
  void PrintFromTheSettingsWindow() {
    mdi->Command1->click();
    auto* settings = qobject_cast<setprn*>(FindWindow(QStringLiteral("setprn")));
    ASSERT_NE(settings, nullptr);
    settings->Command1->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // "Prin&ter setup", where the user chooses to print into `file`.
  void ChooseFileInPrinterSetup(const QString& file, platform::ScriptedPrompts::WhileOpen whileOpen = {}) {
    prompts.ExpectPrinterDialog(true, std::move(whileOpen), [file](QPrinter& p) { p.setOutputFileName(file); });
    Click(QStringLiteral("mnuprsetup"));
  }
  void ExpectPrintError() {
    prompts.ExpectMessageBox(QStringLiteral("Print error"), QString(), platform::MsgBoxResult::Ok);
  }
  static bool Written(const QString& file) { return QFileInfo(file).size() > 0; }
};

}  // namespace

TEST_F(PrinterRecoveryTest, PrintAfterAFailedPrintAndPrinterSetup) {
  ExpectPrintError();
  PrintFromTheSettingsWindow();
  EXPECT_NE(FindWindow(QStringLiteral("setprn")), nullptr);  // kept to try again

  const QString file = Path(QStringLiteral("page.pdf"));
  ChooseFileInPrinterSetup(file);
  EXPECT_EQ(SharedPrinter().outputFileName(), file);
  PrintFromTheSettingsWindow();
  EXPECT_TRUE(Written(file));
  EXPECT_EQ(FindWindow(QStringLiteral("setprn")), nullptr);
  // What was chosen before the failure is kept.
  EXPECT_TRUE(SharedPrinter().pageLayout().pageSize().isEquivalentTo(QPageSize(QPageSize::Letter)));
}

// Autostore prints after each store; with no printer chosen the print fails without a word.
TEST_F(PrinterRecoveryTest, PrintAfterAFailedAutomaticPrintAndPrinterSetup) {
  AutoStoreState.AutoPrint = 1;
  AutoSaveStep();  // nothing modal: the fixture's prompts expect nothing
  EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("Auto.mes"))));

  const QString file = Path(QStringLiteral("page.pdf"));
  ChooseFileInPrinterSetup(file);
  PrintFromTheSettingsWindow();
  EXPECT_TRUE(Written(file));
}

// An automatic print that fails while the printer setup dialog is open: what the user chooses
// there still reaches the printer the next print uses.
TEST_F(PrinterRecoveryTest, AutomaticPrintFailingWhilePrinterSetupIsOpen) {
  AutoStoreState.AutoPrint = 1;
  const QString file = Path(QStringLiteral("page.pdf"));
  ChooseFileInPrinterSetup(file, [] { AutoSaveStep(); });
  AutoStoreState.AutoPrint = 0;
  PrintFromTheSettingsWindow();
  EXPECT_TRUE(Written(file));
}
