#include <cmath>

#include "core/records/records.h"
#include "platform/db/database.h"
#include "page_fixture.h"

using platform::DrawEntry;
using platform::DrawKind;
using Kind = PageTarget::Kind;

// The page's coordinates per target and orientation: x from -100,000 over the printer's
// 1,210,000 or the preview's 1,150,000; y from a fifth of the range above the frame over 2.1,
// 2.3 or 1.3 frame heights.
TEST_F(PageTest, ScaleFollowsTargetAndOrientation) {
  struct Case {
    Kind kind;
    uint8_t vertical;
    double width, height;
  };
  // GrafikMin -250, GrafikMax -50: H = -200, Top = -50 + 40.
  const Case cases[] = {{Kind::Printer, 1, 1210000, -420},
                        {Kind::Printer, 0, 1210000, -260},
                        {Kind::Preview, 1, 1150000, -460},
                        {Kind::Preview, 0, 1150000, -260}};
  for (const Case& c : cases) {
    PrintOptions.PrintVertical = c.vertical;
    RecordingPageTarget t(c.kind);
    RenderPage(t);
    const auto scales = t.surface.Of(DrawKind::Scale);
    ASSERT_EQ(scales.size(), 1u);
    EXPECT_DOUBLE_EQ(scales[0].x1, -100000);
    EXPECT_DOUBLE_EQ(scales[0].y1, -10);
    EXPECT_DOUBLE_EQ(scales[0].x2, c.width);
    EXPECT_NEAR(scales[0].y2, c.height, 1e-9) << int(c.kind) << " " << int(c.vertical);
  }
}

// The printer ends a landscape plot sheet right after the cursor step and then ends the
// document once more (which prints nothing); portrait ends once; the preview clears and never
// ends a document.
TEST_F(PageTest, DocumentEndsPerOrientation) {
  PrintOptions.PrintCursor = 1;
  struct Case {
    Kind kind;
    uint8_t vertical;
    QStringList calls;  // "all": the number of entries of the whole page
  };
  const Case cases[] = {
      {Kind::Printer, 0, {"start landscape", "enddoc all", "enddoc all"}},
      {Kind::Printer, 1, {"start portrait", "enddoc all"}},
      {Kind::Preview, 0, {"start landscape", "cls"}},
      {Kind::Preview, 1, {"start portrait", "cls"}},
  };
  for (const Case& c : cases) {
    PrintOptions.PrintVertical = c.vertical;
    RecordingPageTarget t(c.kind);
    RenderPage(t);
    QStringList expected = c.calls;
    expected.replaceInStrings(QStringLiteral("all"), QString::number(t.surface.Entries().size()));
    EXPECT_EQ(t.calls, expected);
    // The cursor readout is the last thing on the sheet.
    ASSERT_FALSE(t.surface.Entries().empty());
    EXPECT_TRUE(t.surface.Entries().back().text.startsWith("   Lev.:"));
    EXPECT_EQ(PrintOptions.PrintBusy, 0);
  }
}

// A run asked for while one is under way returns at once: nothing is started or drawn, and the
// outer run finishes the page and releases the guard and the busy state.
TEST_F(PageTest, NestedRunWhileBusyDrawsNothing) {
  RecordingPageTarget inner(Kind::Preview);
  class NestingTarget : public RecordingPageTarget {
   public:
    NestingTarget(RecordingPageTarget& inner) : RecordingPageTarget(Kind::Printer), inner_(inner) {}
    bool StartPage(bool portrait) override {
      RenderPage(inner_);  // as an event processed inside the run would
      return RecordingPageTarget::StartPage(portrait);
    }
    RecordingPageTarget& inner_;
  } outer(inner);
  RenderPage(outer);
  EXPECT_TRUE(inner.calls.isEmpty());
  EXPECT_TRUE(inner.surface.Entries().empty());
  EXPECT_FALSE(outer.surface.Of(DrawKind::Text).empty());
  EXPECT_EQ(PrintOptions.PrintBusy, 0);
  EXPECT_EQ(LinkState.Busy, 0);

  PrintOptions.PrintBusy = 1;
  RecordingPageTarget refused(Kind::Printer);
  RenderPage(refused);
  EXPECT_TRUE(refused.calls.isEmpty());
  EXPECT_TRUE(refused.surface.Entries().empty());
  EXPECT_EQ(PrintOptions.PrintBusy, 1);  // the guard belongs to the run under way
}

// A page that cannot start draws nothing, but the guard, the busy state and the file
// connections are released all the same.
TEST_F(PageTest, PageThatCannotStartReleasesEverything) {
  RecordingPageTarget t(Kind::Printer);
  t.startable = false;
  DatabaseState.ViewFileDb = std::make_shared<platform::Database>();
  RenderPage(t);
  EXPECT_TRUE(t.surface.Entries().empty());
  EXPECT_EQ(t.calls, QStringList({"start landscape", "enddoc 0"}));
  EXPECT_EQ(PrintOptions.PrintBusy, 0);
  EXPECT_EQ(LinkState.Busy, 0);
  EXPECT_EQ(DatabaseState.ViewFileDb, nullptr);
}

// Level ranges without a height or upside down: the page is drawn without a single
// coordinate that is not finite.
TEST_F(PageTest, DegenerateRangesGiveOnlyFiniteCoordinates) {
  struct Case {
    int16_t min, max;
    float start, stop;
    size_t scales;
  };
  const Case cases[] = {{-100, -100, 0, 1000, 0},   // zero height: the previous scale stays
                        {1000, -1000, 0, 1000, 1},  // empty range, y runs downward
                        {-250, -50, 100, 100, 1}};  // zero-width frequency range
  for (const Case& c : cases) {
    TraceStore.GrafikMin = c.min;
    TraceStore.GrafikMax = c.max;
    DisplayState.StartFreq = c.start;
    DisplayState.StopFreq = c.stop;
    DisplayState.ViewMaxHold = 1;
    PrintOptions.PrintCursor = 1;
    RecordingPageTarget t(Kind::Preview);
    RenderPage(t);
    EXPECT_EQ(t.surface.Of(DrawKind::Scale).size(), c.scales);
    for (const DrawEntry& e : t.surface.Entries()) {
      EXPECT_TRUE(std::isfinite(e.x1) && std::isfinite(e.y1) && std::isfinite(e.x2) && std::isfinite(e.y2))
          << e.ToString().toStdString();
    }
    EXPECT_FALSE(t.surface.Of(DrawKind::Text).empty());
  }
}

// The first preview opens its window, whose resize asks for the page again from inside the
// run: that nested run returns at once and the page is drawn once. Without a preview window
// nothing is drawn.
TEST_F(PageTest, PreviewDrawsOnceWhenItsWindowOpensInsideTheRun) {
  platform::RecordingSurface picture(QSize(800, 1000));
  int asked = 0;
  PreviewPicture = [&]() -> platform::Surface* {
    if (++asked == 1) DrawPreviewPage();  // the new window's resize handler
    return &picture;
  };
  DrawPreviewPage();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(picture.Of(DrawKind::Clear).size(), 1u);
  EXPECT_EQ(picture.Of(DrawKind::Scale).size(), 1u);
  EXPECT_EQ(PrintOptions.PrintBusy, 0);

  PreviewPicture = nullptr;
  DrawPreviewPage();
  EXPECT_EQ(PrintOptions.PrintBusy, 0);
  EXPECT_EQ(LinkState.Busy, 0);
}
