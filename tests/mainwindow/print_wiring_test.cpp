#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QTemporaryDir>

#include "core/records/records.h"
#include "display/draw_spectrum.h"
#include "display/drawing_area.h"
#include "display/twips.h"
#include "main_window_fixture.h"
#include "mainwindow/pending_services.h"
#include "mainwindow/printer.h"
#include "mainwindow/window_registry.h"
#include "print/page_renderer.h"
#include "print/printe.h"

using PrintWiringTest = MainWindowTest;

// In the main window the preview opens as a child window at its place and follows every plot
// redraw while it is open; once closed, plot redraws leave it closed.
TEST_F(PrintWiringTest, PreviewFollowsPlotRedraws) {
  StartNormal();
  DrawPreviewPage();
  auto* preview = qobject_cast<printe*>(FindWindow(QStringLiteral("printe")));
  ASSERT_NE(preview, nullptr);
  QMdiSubWindow* frame = ChildFrame(preview);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->geometry(),
            QRect(TwipsToPixels(1000), TwipsToPixels(1600), TwipsToPixels(8000), TwipsToPixels(5760)));
  EXPECT_EQ(preview->r->Image()->Image().size(), preview->size());

  const QColor marker(1, 2, 3);
  preview->r->Surface().SetBackColor(marker);
  DisplayState.Drawing = 0;
  DrawSpectrum();
  EXPECT_EQ(preview->r->Image()->Image().pixelColor(0, 0), marker);

  frame->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(PrintOptions.PreviewOpen, 0);
  DrawSpectrum();
  EXPECT_EQ(FindWindow(QStringLiteral("printe")), nullptr);
}

// The entry that the automatic store and the triggered measurement call prints the page on
// the printer that "Printer setup" chooses.
TEST_F(PrintWiringTest, AutomaticPrintPrintsThePage) {
  StartNormal();
  QTemporaryDir out;
  QPrinter& printer = SharedPrinter();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setResolution(150);
  printer.setOutputFileName(out.filePath(QStringLiteral("auto.pdf")));
  pending::PrintPage();
  printer.setOutputFileName(QString());
  EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("auto.pdf"))));
  EXPECT_EQ(PrintOptions.PrintBusy, 0);
}
