#include <QTemporaryDir>

#include "core/records/records.h"
#include "display/measurement_file.h"
#include "display/time_text.h"
#include "page_fixture.h"

using platform::DrawEntry;
using platform::DrawKind;
using Kind = PageTarget::Kind;

namespace {

struct Item {
  QString text;
  int colour;
};

// The texts of the header from the legend up to the bandwidth item, with their colours.
std::vector<Item> LegendItems(const RecordingPageTarget& t) {
  std::vector<Item> items;
  bool started = false;
  for (const DrawEntry& e : t.surface.Of(DrawKind::Text)) {
    if (!started) {  // the headline comes first
      started = true;
      continue;
    }
    items.push_back({e.text, platform::PaletteIndex(e.colour)});
    if (e.text.contains(QStringLiteral("RBW: "))) break;
  }
  return items;
}

}  // namespace

// The legend names the shown traces in their colours, dated only while live and with the date
// option on; colour off makes every item black.
TEST_F(PageTest, LegendItemsFollowTheViewFlags) {
  TraceStore.SampleTime = clock.Now().addSecs(-60);
  TraceStore.MemoryTime = clock.Now().addSecs(-120);
  const QString sampleTime = GeneralDateText(TraceStore.SampleTime);
  const QString memoryTime = GeneralDateText(TraceStore.MemoryTime);
  struct Case {
    const char* name;
    uint8_t sample, average, maxhold, qpeak, b, ab;
    uint8_t fileMode, measMode, printDate, printColor;
    std::vector<Item> expected;
  };
  const Case cases[] = {
      {"sample live dated", 1, 0, 0, 0, 0, 0, kFileModeLive, kMeasModeAnalyzer, 1, 1,
       {{"Sam: " + sampleTime + "   ", 2}, {"      RBW: 400kHz", 0}}},
      {"all live undated", 1, 1, 1, 1, 1, 1, kFileModeLive, kMeasModeAnalyzer, 0, 1,
       {{"Sam   ", 2}, {"Ave   ", 9}, {"Max.HLD   ", 12}, {"Mem   ", 3}, {"A-B   ", 3}, {"      RBW: 400kHz", 0}}},
      {"memory and A-B dated", 0, 0, 0, 0, 1, 1, kFileModeLive, kMeasModeAnalyzer, 1, 1,
       {{"Mem: " + memoryTime, 3}, {"A-B: " + memoryTime, 3}, {"      RBW: 400kHz", 0}}},
      {"result file", 0, 1, 1, 1, 1, 0, kFileModeStored, kMeasModeSweepAndStep, 1, 1,
       {{"Ave   ", 9}, {"Peak   ", 12}, {"QPeak   ", 5}, {"Sweep   ", 3}, {"      RBW: 400kHz", 0}}},
      {"measurement file memory", 1, 0, 0, 1, 1, 0, kFileModeStored, kMeasModeAnalyzer, 1, 1, {{"Sam   ", 2}, {"      RBW: 400kHz", 0}}},
      {"colour off", 1, 1, 1, 0, 0, 1, kFileModeLive, kMeasModeAnalyzer, 0, 0,
       {{"Sam   ", 0}, {"Ave   ", 0}, {"Max.HLD   ", 0}, {"A-B   ", 0}, {"      RBW: 400kHz", 0}}},
  };
  // A file without rows: the stored traces draw nothing.
  QTemporaryDir dir;
  const QString empty = dir.filePath(QStringLiteral("empty.mes"));
  ASSERT_TRUE(WriteMeasurementFile(empty, {}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisplayStateRecord& ds = DisplayState;
    ds.ViewSample = c.sample, ds.ViewAverage = c.average, ds.ViewMaxHold = c.maxhold;
    ds.ViewQPeak = c.qpeak, ds.ViewB = c.b, ds.ViewAB = c.ab;
    TraceStore.FileMode = c.fileMode;
    TraceStore.MeasMode = c.measMode;
    PrintOptions.PrintDate = c.printDate;
    PrintOptions.PrintColor = c.printColor;
    TraceStore.MeasFilePath = empty;
    RecordingPageTarget t(Kind::Printer);
    RenderPage(t);
    const std::vector<Item> items = LegendItems(t);
    ASSERT_EQ(items.size(), c.expected.size()) << t.surface.Dump().toStdString();
    for (size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i].text, c.expected[i].text);
      EXPECT_EQ(items[i].colour, c.expected[i].colour) << items[i].text.toStdString();
    }
  }
}

// Headline, legend, print date and unit line: their positions and the target's texts.
TEST_F(PageTest, HeaderLinesStandWhereTheTargetPutsThem) {
  TraceStore.Headline = "  Bench 3  ";
  CorrectionSetup.ConfigDist = 3;
  CorrectionSetup.CorrectionOn = 1;
  TraceStore.MeasMode = kMeasModeSweepAndStep;
  TestDefinition.TestName = "EN 55011 B";
  for (const Kind kind : {Kind::Printer, Kind::Preview}) {
    SCOPED_TRACE(kind == Kind::Printer ? "printer" : "preview");
    RecordingPageTarget t(kind);
    RenderPage(t);
    const bool printer = kind == Kind::Printer;
    const DrawEntry headline = TextStarting(t, "Bench 3");
    EXPECT_EQ(headline.text, "Bench 3");
    EXPECT_DOUBLE_EQ(headline.x1, 0);
    // H = -200: a seventh above the frame on paper, a fifth (the page's top) in the preview.
    EXPECT_NEAR(headline.y1, printer ? -50 + 200 / 7.0 : -10, 1e-9);
    EXPECT_TRUE(headline.font.bold);
    EXPECT_EQ(headline.font.size, printer ? 16 : 8);
    EXPECT_EQ(headline.font.name, printer ? "arial" : "Courier New");

    const DrawEntry legend = TextStarting(t, "Sam");
    EXPECT_DOUBLE_EQ(legend.x1, -100000);
    EXPECT_FALSE(legend.font.bold);
    EXPECT_EQ(legend.font.size, printer ? 10 : 3);
    TextStarting(t, printer ? "      RBW: 400kHz" : "RBW: 400kHz");
    const DrawEntry date = TextStarting(t, "Print date: ");
    EXPECT_EQ(date.text, "Print date: " + GeneralDateText(clock.Now()));
    EXPECT_DOUBLE_EQ(date.x1, -100000);
    EXPECT_LT(date.y1, legend.y1);  // one line lower on the page
    const DrawEntry unit = TextStarting(t, "Unit: ");
    EXPECT_EQ(unit.text, "Unit: dBmW");
    EXPECT_EQ(platform::PaletteIndex(unit.colour), 5);
    EXPECT_LT(unit.y1, date.y1);
    EXPECT_EQ(TextStarting(t, "    Distance").text, "    Distance from DUT:  3m      ");
    // MeasMode 2: the test name only on paper.
    bool test = false;
    for (const DrawEntry& e : Texts(t)) test = test || e.text == "    EN 55011 B";
    EXPECT_EQ(test, printer);
  }
}

// The end of the unit line: the file Autostore writes (paper only) and UNCAL; no distance
// without correction.
TEST_F(PageTest, UnitLineNamesAutostoreFileOnPaperAndUncal) {
  AutoStoreState.AutoSaveRunning = 1;
  TraceStore.MeasFilePath = "/data/auto_0007.mes";
  LinkState.Uncal = 1;
  CorrectionSetup.ConfigDist = 10;
  for (const Kind kind : {Kind::Printer, Kind::Preview}) {
    RecordingPageTarget t(kind);
    RenderPage(t);
    QStringList texts = t.surface.Texts();
    const qsizetype unit = texts.indexOf(QStringLiteral("Unit: dBmW"));
    ASSERT_GE(unit, 0);
    texts = texts.mid(unit, 3);
    if (kind == Kind::Printer)
      EXPECT_EQ(texts, QStringList({"Unit: dBmW", "    /data/auto_0007.mes", "    UNCAL"}));
    else
      EXPECT_EQ(texts.mid(0, 2), QStringList({"Unit: dBmW", "    UNCAL"}));
  }
  AutoStoreState.AutoSaveRunning = 0;
}
