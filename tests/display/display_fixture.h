#pragma once
#include <gtest/gtest.h>

#include "core/records/records.h"
#include "display/grafik.h"
#include "platform/draw/image_surface.h"
#include "platform/draw/palette.h"
#include "platform/draw/recording_surface.h"
#include "support/drawn_lines.h"

// A fresh plot window whose three drawing areas record what is drawn, on the start-up records.
class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRecords();
    DisplayState.DecimalChar = '.';
    delete FindGrafik();
    grafik& g = Grafik();
    auto plot = std::make_unique<platform::RecordingSurface>(QSize(1000, 500));
    auto levels = std::make_unique<platform::RecordingSurface>(QSize(40, 526));
    auto freqs = std::make_unique<platform::RecordingSurface>(QSize(1180, 27));
    plot_ = plot.get();
    levels_ = levels.get();
    freqs_ = freqs.get();
    g.Picture1()->SetSurface(std::move(plot));
    g.Picture2()->SetSurface(std::move(levels));
    g.Picture3()->SetSurface(std::move(freqs));
    g.Form_Resize();
    plot_->ScaleVertical(TraceStore.GrafikMax, TraceStore.GrafikMin - TraceStore.GrafikMax);
    plot_->Forget();
    levels_->Forget();
    freqs_->Forget();
  }
  void TearDown() override { delete FindGrafik(); }

  // The lines of the plot in one palette colour.
  std::vector<platform::DrawEntry> PlotLines(int colour) const {
    return plot_->Of(platform::DrawKind::Line, platform::QBColor(colour));
  }

  // The lines of the plot's final picture in one palette colour, drawn plainly.
  std::vector<platform::DrawEntry> Drawn(int colour) const { return drawtest::Drawn(*plot_, colour); }

  platform::RecordingSurface* plot_ = nullptr;
  platform::RecordingSurface* levels_ = nullptr;
  platform::RecordingSurface* freqs_ = nullptr;
};

// A fresh plot window on the start-up records whose plot draws into a real image of `size`, with
// a level range from -250 to -20.
inline grafik& PlotOnImage(QSize size) {
  ResetRecords();
  delete FindGrafik();
  grafik& g = Grafik();
  g.Picture1()->SetSurface(std::make_unique<platform::ImageSurface>(size));
  g.Form_Resize();
  TraceStore.GrafikMin = -250;
  TraceStore.GrafikMax = -20;
  return g;
}
