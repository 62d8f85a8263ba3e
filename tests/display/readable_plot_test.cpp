// The plot window at its default size: axis texts that never overprint each other and legend
// texts that fit their column, measured with the real fonts.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "core/numbers.h"
#include "core/records/records.h"
#include "core/twips.h"
#include "display/cursors.h"
#include "display/draw_spectrum.h"
#include "display/grafik.h"
#include "platform/draw/image_surface.h"
#include "support/text_spy.h"

namespace {

class ReadablePlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRecords();
    DisplayState.DecimalChar = '.';
    delete FindGrafik();
  }
  void TearDown() override { delete FindGrafik(); }

  // Opens the window at `width` twips (the default placement otherwise) with spying strips; gives
  // the frequency strip, the level strip is in levels_.
  TextSpy& OpenAt(int widthTwips) {
    WindowPlacement.GrafikWidth = int16_t(widthTwips);
    grafik& g = Grafik();
    auto spy = std::make_unique<TextSpy>(g.Picture3()->size());
    TextSpy& strip = *spy;
    g.Picture3()->SetSurface(std::move(spy));
    auto levels = std::make_unique<TextSpy>(g.Picture2()->size());
    levels_ = levels.get();
    g.Picture2()->SetSurface(std::move(levels));
    g.Form_Resize();
    return strip;
  }

  TextSpy* levels_ = nullptr;
};

struct AxisCase {
  float start, stop;
  bool log;
  int labels;  // at the default size
};

const AxisCase kAxisCases[] = {
    {0, 1000, false, 11},   {30, 1000, false, 11},  {0.15f, 30, false, 11}, {100, 1000, false, 11},
    {1000, 2900, false, 11}, {0.009f, 2900, true, 0}, {0.15f, 30, true, 0},   {30, 1000, true, 0},
    {1, 2900, true, 0},
};

}  // namespace

TEST_F(ReadablePlotTest, FrequencyTextsNeverOverlap) {
  for (int width : {7200, 6000}) {
    for (const AxisCase& c : kAxisCases) {
      SCOPED_TRACE(testing::Message() << width << " twips, " << c.start << "-" << c.stop << (c.log ? " log" : ""));
      TextSpy& strip = OpenAt(width);
      DisplayState.StartFreq = c.start;
      DisplayState.StopFreq = c.stop;
      AnalyzerSettings.Span = 1;
      DisplayState.LogAxis = c.log ? 1 : 0;
      DrawSpectrum();
      ASSERT_GE(strip.placed.size(), 2u);
      for (size_t i = 1; i < strip.placed.size(); ++i)
        EXPECT_LT(strip.placed[i - 1].right, strip.placed[i].left)
            << strip.placed[i - 1].text.toStdString() << " runs into " << strip.placed[i].text.toStdString();
      // At the default size none is left out.
      if (width == 7200 && c.labels > 0) { EXPECT_EQ(int(strip.placed.size()), c.labels); }
      if (width == 7200) { EXPECT_EQ(strip.placed.back().text.toStdString(), FrequencyLabel(c.log ? DisplayState.LogAxisStop : c.stop).toStdString()); }
      delete FindGrafik();
    }
  }
}

TEST_F(ReadablePlotTest, AxisTextsStayWholeInsideTheirStrips) {
  for (const AxisCase& c : kAxisCases) {
    SCOPED_TRACE(testing::Message() << c.start << "-" << c.stop << (c.log ? " log" : ""));
    TextSpy& strip = OpenAt(7200);
    DisplayState.StartFreq = c.start;
    DisplayState.StopFreq = c.stop;
    AnalyzerSettings.Span = 1;
    DisplayState.LogAxis = c.log ? 1 : 0;
    // Levels from 0 down to -100 dB: "-100.0" is the widest level text.
    TraceStore.GrafikMax = 0;
    TraceStore.GrafikMin = -250;
    DrawSpectrum();
    const QSize freqs = Grafik().Picture3()->size();
    ASSERT_FALSE(strip.placed.empty());
    for (const TextSpy::Placed& t : strip.placed) {
      SCOPED_TRACE(t.text.toStdString());
      EXPECT_GE(t.top, 0);
      EXPECT_LE(t.bottom, freqs.height());
      // The last one ends under the legend column, still inside the strip.
      EXPECT_LE(t.right, freqs.width());
    }
    const QSize levels = Grafik().Picture2()->size();
    const double tick = levels_->ToDeviceX(8);
    ASSERT_GE(levels_->placed.size(), 5u);
    for (const TextSpy::Placed& t : levels_->placed) {
      SCOPED_TRACE(t.text.toStdString());
      EXPECT_LE(t.right, tick) << "runs into its tick";
      EXPECT_LE(t.bottom, levels.height());
    }
    // Level texts one grid division apart do not overprint each other.
    std::vector<TextSpy::Placed> column = levels_->placed;
    std::sort(column.begin(), column.end(), [](const auto& a, const auto& b) { return a.top < b.top; });
    EXPECT_EQ(column.back().text.toStdString(), "-100.0");
    for (size_t i = 1; i < column.size(); ++i)
      EXPECT_LT(column[i - 1].bottom, column[i].top) << column[i - 1].text.toStdString() << " over " << column[i].text.toStdString();
    delete FindGrafik();
  }
}

TEST_F(ReadablePlotTest, EveryLegendTextFitsItsColumn) {
  OpenAt(7200);
  grafik& g = Grafik();
  // The widest readouts a measurement gives.
  for (const char* name : {"freqa", "freqb", "freqab"}) g.Label(name)->setText("888.88M");
  for (const char* name : {"leva", "levb", "levab"}) g.Label(name)->setText("-188.8");
  g.Label("Label6")->setText("dBµV/m");
  QWidget* column = g.findChild<QWidget*>("Picture4");
  ASSERT_TRUE(column);
  const int columnWidth = TwipsToPixels(1100);
  int checked = 0;
  for (QWidget* w : column->findChildren<QWidget*>()) {
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_LE(w->geometry().right(), columnWidth);
    if (auto* label = qobject_cast<QLabel*>(w)) {
      EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << label->text().toStdString();
      ++checked;
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
      EXPECT_LE(box->sizeHint().width(), box->width()) << box->text().toStdString();
      ++checked;
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
      // The caption with a few pixels of the button's frame on either side.
      EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 8, button->width())
          << button->text().toStdString();
      ++checked;
    }
  }
  EXPECT_EQ(checked, 20);
}
