// The page as the program's own printer writes it into a PDF file, as after "Prin&ter setup"
// with a file chosen: both sheets of a landscape page with notes, the pens at the file's
// resolution, notes lines kept whole however long.
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

#include "print/printer.h"
#include "page_fixture.h"
#include "pdf_jobs.h"
#include "support/file_size_limit.h"
#include "support/required_tools.h"
#include "support/scripted_prompts_fixture.h"
#include "support/watchdog.h"

namespace {

using platform::DrawEntry;
using platform::DrawKind;

class PrinterObjectTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    TraceStore.Headline = "Bench 3";
  }
  void TearDown() override {
    SharedPrinter().setOutputFileName(QString());
    PageTest::TearDown();
  }

  // Prints through the shared printer into `name`, asking nothing.
  QString Print(const QString& name) {
    const QString path = dir_.filePath(name);
    SharedPrinter().setOutputFileName(path);
    ScopedScriptedPrompts prompts;  // a question fails the test
    EXPECT_TRUE(PrintPage(PrintRequest::Interactive));
    return path;
  }
  static QString PageText(const QString& pdf, int page) {
    const QString p = QString::number(page);
    return Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-f"), p, QStringLiteral("-l"), p, pdf, QStringLiteral("-")});
  }
  // Width and height of each page in points.
  static std::vector<QSizeF> PageSizes(const QString& pdf) {
    const QString info = Poppler(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                             QStringLiteral("-l"), QStringLiteral("9"), pdf});
    std::vector<QSizeF> sizes;
    const QRegularExpression size(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+)"));
    for (auto it = size.globalMatch(info); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      sizes.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
  }
  // The first page rasterised at 600 dpi, without smoothed edges.
  QImage At600Dpi(const QString& pdf) { return Rasterised(pdf, 600); }
  // The first page rasterised at `dpi`, without smoothed edges.
  QImage Rasterised(const QString& pdf, int dpi) {
    const QString ppm = dir_.filePath(QStringLiteral("raster"));
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-aa"),
                                                   QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                                                   QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                                   pdf, ppm});
    // A whole sheet at 600 dpi is larger than images are allowed by default.
    QImageReader::setAllocationLimit(1024);
    return QImage(ppm + QStringLiteral(".ppm"));
  }

  QTemporaryDir dir_;
};

bool Dark(QRgb p) { return qRed(p) < 80 && qGreen(p) < 80 && qBlue(p) < 80; }
bool Green(QRgb p) { return qGreen(p) > qRed(p) + 60 && qGreen(p) > qBlue(p) + 60; }

// Lengths of the runs of pixels `inRun` along a row (horizontal) or a column.
std::vector<int> Runs(const QImage& image, int at, bool horizontal, bool (*inRun)(QRgb)) {
  std::vector<int> runs;
  const int n = horizontal ? image.width() : image.height();
  int length = 0;
  for (int i = 0; i <= n; ++i) {
    const bool in = i < n && inRun(horizontal ? image.pixel(i, at) : image.pixel(at, i));
    if (in) {
      ++length;
    } else if (length > 0) {
      runs.push_back(length);
      length = 0;
    }
  }
  return runs;
}

}  // namespace

// Landscape with notes into a file: one PDF, the landscape plot sheet first, the portrait notes
// sheet second; no question to turn paper that is not there.
TEST_F(PrinterObjectTest, LandscapeWithNotesIntoAFileKeepsBothSheets) {
  SKIP_UNLESS_TOOLS("pdftotext", "pdfinfo", "pdftoppm");
  PrintOptions.PrintVertical = 0;
  PrintOptions.PrintNotes = 1;
  TraceStore.Notes = QStringLiteral("EUT powered from LISN\r\nDoor closed");
  const QString pdf = Print(QStringLiteral("page.pdf"));

  const std::vector<QSizeF> sizes = PageSizes(pdf);
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_GT(sizes[0].width(), sizes[0].height());
  EXPECT_GT(sizes[1].height(), sizes[1].width());
  const QString plot = PageText(pdf, 1);
  EXPECT_TRUE(plot.contains(QStringLiteral("RBW:"))) << plot.toStdString();
  EXPECT_TRUE(plot.contains(QStringLiteral("500.00M"))) << plot.toStdString();  // a frequency label
  EXPECT_FALSE(plot.contains(QStringLiteral("Notes:")));
  const QString notes = PageText(pdf, 2);
  EXPECT_TRUE(notes.contains(QStringLiteral("Bench 3")));
  EXPECT_TRUE(notes.contains(QStringLiteral("CF: 500.00MHz"))) << notes.toStdString();
  EXPECT_TRUE(notes.contains(QStringLiteral("Notes:")));
  EXPECT_TRUE(notes.contains(QStringLiteral("EUT powered from LISN")));
  EXPECT_TRUE(notes.contains(QStringLiteral("Door closed")));
}

// The pens are the page's pixel widths at the file's 600 dpi: the frame 4 pixels wide, a trace
// 3, in both orientations.
TEST_F(PrinterObjectTest, PensArePixelsOf600Dpi) {
  SKIP_UNLESS_TOOLS("pdftotext", "pdfinfo", "pdftoppm");
  DisplayState.ViewSample = 1;
  for (int k = 1; k <= 2001; ++k) TraceStore.SampleTrace[size_t(k)] = -160;  // flat, between grid lines
  for (const uint8_t vertical : {uint8_t(0), uint8_t(1)}) {
    SCOPED_TRACE(int(vertical));
    PrintOptions.PrintVertical = vertical;
    const QImage page = At600Dpi(Print(QStringLiteral("pens%1.pdf").arg(vertical)));
    ASSERT_FALSE(page.isNull());
    // The trace, crossed a third of the way along the frame.
    int column = -1;
    for (int x = page.width() / 3; x < page.width() && column < 0; ++x) {
      if (!Runs(page, x, false, Green).empty()) column = x;
    }
    ASSERT_GE(column, 0);
    EXPECT_EQ(Runs(page, column, false, Green), std::vector<int>{3});
    // The frame's right edge: the last dark run along a row above the trace (that is on no
    // grid line).
    int row = 0;
    while (row < page.height() && !Green(page.pixel(column, row))) ++row;
    std::vector<int> dark;
    for (int r = row - 150; r < row - 100 && (dark.empty() || dark.back() > 10); ++r) dark = Runs(page, r, true, Dark);
    ASSERT_FALSE(dark.empty());
    EXPECT_EQ(dark.back(), 4);
  }
}

// A print that fails, then a print into a good file through the same shared printer: the page
// is written with what was chosen for the printer before the failure, A5 paper in grey scale,
// turned to the page's landscape, with its texts; the same page before the choice had a green
// trace. The print fails as the printer is asked to begin (its file in a folder that does not
// exist), or after it has begun, as the disk fills up while the page is written: a printer
// whose file could not be written writes nothing more of any later job.
TEST_F(PrinterObjectTest, APrintAfterAFailedOneUsesTheChosenSettings) {
  SKIP_UNLESS_TOOLS("pdftotext", "pdfinfo", "pdftoppm");
  struct KeepSettings {
    QPageLayout layout = SharedPrinter().pageLayout();
    QPrinter::ColorMode colour = SharedPrinter().colorMode();
    ~KeepSettings() {
      SharedPrinter().setPageLayout(layout);
      SharedPrinter().setColorMode(colour);
    }
  } keep;
  DisplayState.ViewSample = 1;
  for (int k = 1; k <= 2001; ++k) TraceStore.SampleTrace[size_t(k)] = -160;
  const auto greenPixels = [this](const QString& pdf) {
    const QImage page = Rasterised(pdf, 40);
    int green = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) green += Green(page.pixel(x, y)) ? 1 : 0;
    return green;
  };
  EXPECT_GT(greenPixels(Print(QStringLiteral("before.pdf"))), 0);

  struct Failure {
    const char* what;
    QString file;
    rlim_t diskSpace;  // bytes any file may grow to while the print runs; 0: no limit
  };
  const Failure failures[] = {
      {"folder missing", QStringLiteral("no/such/folder/page.pdf"), 0},
      {"disk full while writing", QStringLiteral("full.pdf"), 4096},
  };
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.what);
    SharedPrinter().setPageSize(QPageSize(QPageSize::A5));
    SharedPrinter().setColorMode(QPrinter::GrayScale);
    SharedPrinter().setOutputFileName(dir_.filePath(failure.file));
    {
      ScopedScriptedPrompts prompts;
      prompts->ExpectMessageBox(QStringLiteral("Print error"), QString(), platform::MsgBoxResult::Ok);
      std::optional<FileSizeLimit> full;
      if (failure.diskSpace > 0) full.emplace(failure.diskSpace);
      EXPECT_FALSE(PrintPage(PrintRequest::Interactive));
    }
    EXPECT_EQ(PrintOptions.PrintBusy, 0);
    const QString pdf = Print(QStringLiteral("after.pdf"));
    const std::vector<QSizeF> sizes = PageSizes(pdf);
    ASSERT_EQ(sizes.size(), 1u);
    const QSizeF a5 = QPageSize(QPageSize::A5).size(QPageSize::Point);
    EXPECT_NEAR(sizes[0].width(), a5.height(), 1);  // landscape
    EXPECT_NEAR(sizes[0].height(), a5.width(), 1);
    EXPECT_EQ(greenPixels(pdf), 0);
    const QString text = PageText(pdf, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Bench 3"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("RBW:"))) << text.toStdString();
    SharedPrinter().setPageLayout(keep.layout);
    SharedPrinter().setColorMode(keep.colour);
  }
}

// A reference level so far below the page that a grid step (2.5 counts at 1 dB/div) no longer
// moves the level, or moves it by one rounding of millions needed to reach the page: the page is
// printed within seconds all the same. A print that does not end fails at the watchdog's limit.
TEST_F(PrinterObjectTest, APageWhoseGridStepNoLongerMovesTheLevelPrintsWithinSeconds) {
  struct Case {
    const char* what;
    float refLevel;
  };
  const Case cases[] = {
      {"a step adds nothing to the level", -1e12f},
      {"a step moves the level by one rounding", -2e7f},
  };
  AnalyzerSettings.DbPerDiv = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnalyzerSettings.RefLevel = c.refLevel;
    QString pdf;
    {
      const Watchdog watchdog(std::chrono::seconds(20), std::string("printing a page where ") + c.what);
      pdf = Print(QStringLiteral("far.pdf"));
    }
    EXPECT_GT(QFileInfo(pdf).size(), 0);
  }
}

// A notes line longer than the page goes on in the next line: every word is on paper, on the
// page below a portrait plot and on the notes sheet.
TEST_F(PrinterObjectTest, LongNotesLineIsWholeOnPaper) {
  SKIP_UNLESS_TOOLS("pdftotext", "pdfinfo", "pdftoppm");
  QString line = QStringLiteral("The");
  for (int k = 1; k <= 30; ++k) line += QStringLiteral(" word%1").arg(k);
  line += QStringLiteral(" exceeds the limit by far.");
  const QString path = QStringLiteral("D:\\data\\") + QString(150, u'x') + QStringLiteral("\\end.mes");
  TraceStore.Notes = line + QStringLiteral("\r\n") + path;
  PrintOptions.PrintNotes = 1;
  for (const uint8_t vertical : {uint8_t(1), uint8_t(0)}) {
    SCOPED_TRACE(int(vertical));
    PrintOptions.PrintVertical = vertical;
    const QString pdf = Print(QStringLiteral("notes%1.pdf").arg(vertical));
    const QString text = PageText(pdf, vertical == 1 ? 1 : 2);
    const QString notes = text.mid(text.indexOf(QStringLiteral("Notes:")));
    const QStringList words = notes.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString& word : line.split(u' ')) EXPECT_TRUE(words.contains(word)) << word.toStdString();
    EXPECT_TRUE(words.indexOf(QStringLiteral("far.")) > words.indexOf(QStringLiteral("word30")));
    // The word too long for a line is cut where the edge comes, every character kept.
    QString joined = notes;
    joined.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(joined.contains(path)) << text.toStdString();
  }
}

// How a long line goes on: each part within the page area, the parts after the first from the
// frame's left edge, broken at blanks (which are not written at the break); the line's leading
// blanks stay, and a line that fits is written as it is.
TEST_F(PageTest, LongNotesLinesGoOnInTheNextLine) {
  QString line = QStringLiteral("   indented");
  for (int k = 1; k <= 90; ++k) line += QStringLiteral(" w%1").arg(k);
  const QString word(300, u'y');
  TraceStore.Notes = line + QStringLiteral("\r\nshort one\r\n") + word;
  PrintOptions.PrintNotes = 1;
  // Below a portrait plot, and on the notes sheet after a landscape one. (The preview writes the
  // same way; in the recording's text model its small font fits any notes.)
  for (const uint8_t vertical : {uint8_t(1), uint8_t(0)}) {
    SCOPED_TRACE(int(vertical));
    PrintOptions.PrintVertical = vertical;
    RecordingPageTarget t(PageTarget::Kind::Printer);
    {
      ScopedScriptedPrompts prompts;
      if (vertical == 0)
        prompts->ExpectMessageBox(QStringLiteral("Ready to print notes? (Turn the paper)"), QStringLiteral("Print"),
                                  platform::MsgBoxResult::Ok);
      RenderPage(t);
    }
    std::vector<DrawEntry> parts;
    bool in = false;
    for (const DrawEntry& e : t.surface.Of(DrawKind::Text)) {
      if (in) parts.push_back(e);
      in = in || e.text == QStringLiteral("Notes:");
    }
    ASSERT_GT(parts.size(), 4u) << t.surface.Dump().toStdString();
    const platform::Surface& s = t.surface;  // in the notes' font still
    const double right = s.ScaleLeft() + s.ScaleWidth();
    const double down = s.ScaleHeight() < 0 ? -1 : 1;  // the direction of the next text line
    QStringList written;
    for (size_t i = 0; i < parts.size(); ++i) {
      const DrawEntry& e = parts[i];
      written << e.text;
      EXPECT_LE(e.x1 + s.TextWidth(e.text), right) << e.text.toStdString();
      if (i > 0) {
        EXPECT_EQ(e.x1, 0);
        EXPECT_GT(e.y1 * down, parts[i - 1].y1 * down);
      }
      EXPECT_FALSE(e.text.endsWith(u' ')) << e.text.toStdString();
    }
    EXPECT_TRUE(written.front().startsWith(QStringLiteral("   indented w1 ")));
    EXPECT_TRUE(written.contains(QStringLiteral("short one")));
    const qsizetype shortAt = written.indexOf(QStringLiteral("short one"));
    EXPECT_EQ(written.mid(0, shortAt).join(u' '), line);
    EXPECT_EQ(written.mid(shortAt + 1).join(QString()), word);
    EXPECT_GT(written.size() - shortAt - 1, 1);  // the long word took more than one line
  }
}
