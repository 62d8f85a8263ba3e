#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "page_fixture.h"
#include "poppler.h"
#include "print/printer.h"
#include "support/required_tools.h"
#include "support/scripted_prompts_fixture.h"

class PdfPageTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    QPrinter& printer = SharedPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(600);
    TraceStore.Headline = "EMC lab bench 3";
    for (int k = 1; k <= 2001; ++k) TraceStore.SampleTrace[size_t(k)] = static_cast<int16_t>(-200 + k % 50);
  }
  void TearDown() override {
    SharedPrinter().setOutputFileName(QString());
    PageTest::TearDown();
  }
  QTemporaryDir dir_;
};

// A printed page holds one sheet with the headline, the bandwidth, the print date and the
// unit line; landscape sheets are wider than high, portrait ones higher than wide.
TEST_F(PdfPageTest, PrintedPageCarriesHeaderTexts) {
  SKIP_UNLESS_TOOLS("pdftotext", "pdfinfo");
  for (const uint8_t vertical : {uint8_t(0), uint8_t(1)}) {
    PrintOptions.PrintVertical = vertical;
    const QString path = dir_.filePath(QStringLiteral("page%1.pdf").arg(vertical));
    SharedPrinter().setOutputFileName(path);
    ASSERT_TRUE(PrintPage(PrintRequest::Automatic));

    const QString text = Poppler(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("EMC lab bench 3"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("RBW:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Print date:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Unit: dBmW"))) << text.toStdString();

    const QString info = Poppler(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    const double width = size.captured(1).toDouble();
    const double height = size.captured(2).toDouble();
    if (vertical == 0) EXPECT_GT(width, height);
    else EXPECT_GT(height, width);
  }
}

// A second document on the same printer starts in black, whatever colour the first one ended
// with: after a page ending in cursor 2's green, a page without green items shows none.
TEST_F(PdfPageTest, NextDocumentDoesNotInheritTheLastColour) {
  SKIP_UNLESS_TOOLS("pdftoppm");
  PrintOptions.PrintCursor = 1;  // cursor 2's green lines and readout near the end
  DisplayState.ViewSample = 1;
  SharedPrinter().setOutputFileName(dir_.filePath(QStringLiteral("first.pdf")));
  ASSERT_TRUE(PrintPage(PrintRequest::Automatic));

  PrintOptions.PrintCursor = 0;
  DisplayState.ViewSample = 0;
  const QString path = dir_.filePath(QStringLiteral("second.pdf"));
  SharedPrinter().setOutputFileName(path);
  ASSERT_TRUE(PrintPage(PrintRequest::Automatic));
  const QString png = dir_.filePath(QStringLiteral("second"));
  ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                               QStringLiteral("-singlefile"), path, png}),
            0);
  const QImage image(png + QStringLiteral(".png"));
  ASSERT_FALSE(image.isNull());
  int green = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.green() > c.red() + 60 && c.green() > c.blue() + 60) ++green;
    }
  }
  EXPECT_EQ(green, 0);
}

// A print that cannot start says "Print error" when a person asked for it, and nothing when an
// automatic step did; either way the guard and the busy state are released.
TEST_F(PdfPageTest, PrintThatCannotStartIsReportedOnlyWhenAskedFor) {
  SharedPrinter().setOutputFileName(dir_.filePath(QStringLiteral("missing/folder/page.pdf")));
  {
    ScopedScriptedPrompts prompts;
    prompts->ExpectMessageBox(QStringLiteral("Print error"), QString(), platform::MsgBoxResult::Ok);
    EXPECT_FALSE(PrintPage(PrintRequest::Interactive));
  }
  EXPECT_EQ(PrintOptions.PrintBusy, 0);
  EXPECT_EQ(LinkState.Busy, 0);
  {
    ScopedScriptedPrompts prompts;  // an unexpected message box fails the test
    EXPECT_FALSE(PrintPage(PrintRequest::Automatic));
  }
  EXPECT_EQ(PrintOptions.PrintBusy, 0);
}

// The file on display cannot be read: nothing is printed. A print the user asked for says so
// every time; an automatic one (after a store or a triggered measurement) once, as a redraw does.
TEST_F(PdfPageTest, AFileThatCannotBeReadIsNotPrinted) {
  const QString gone = dir_.filePath(QStringLiteral("gone.mes"));
  TraceStore.FileMode = kFileModeStored;
  TraceStore.MeasFilePath = gone;
  const QString pdf = dir_.filePath(QStringLiteral("page.pdf"));
  SharedPrinter().setOutputFileName(pdf);
  const QString text = QStringLiteral("The file is missing ( ") + gone + QStringLiteral(" )");
  {
    ScopedScriptedPrompts prompts;
    prompts->ExpectMessageBox(text, QStringLiteral("Select Measurement"), platform::MsgBoxResult::Ok);
    EXPECT_FALSE(PrintPage(PrintRequest::Automatic));
    EXPECT_FALSE(PrintPage(PrintRequest::Automatic));
    prompts->ExpectMessageBox(text, QStringLiteral("Select Measurement"), platform::MsgBoxResult::Ok);
    EXPECT_FALSE(PrintPage(PrintRequest::Interactive));
  }
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_EQ(PrintOptions.PrintBusy, 0);
  EXPECT_EQ(LinkState.Busy, 0);
}
