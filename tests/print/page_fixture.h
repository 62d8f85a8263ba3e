#pragma once
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "core/records/records.h"
#include "platform/clock.h"
#include "platform/draw/palette.h"
#include "platform/draw/recording_surface.h"
#include "print/page_renderer.h"
#include "print/page_target.h"

// A page target that records what the page draws, and the target's own calls in order
// ("start portrait", "cls", "enddoc 57": the number of entries drawn before that EndDoc).
class RecordingPageTarget : public PageTarget {
 public:
  explicit RecordingPageTarget(Kind kind) : PageTarget(kind) {}

  platform::Surface* Surface() override { return &surface; }
  bool StartPage(bool portrait) override {
    calls << (portrait ? QStringLiteral("start portrait") : QStringLiteral("start landscape"));
    return startable;
  }
  void Cls() override {
    calls << QStringLiteral("cls");
    surface.Cls();
  }
  void EndDoc() override { calls << QStringLiteral("enddoc %1").arg(surface.Entries().size()); }

  platform::RecordingSurface surface{QSize(2400, 1800)};
  QStringList calls;
  bool startable = true;
};

// Start-up records with a level range holding data, a 0 to 1000 MHz sweep and a fixed clock.
class PageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRecords();
    DisplayState.DecimalChar = '.';
    TraceStore.GrafikMin = -250;
    TraceStore.GrafikMax = -50;
    AnalyzerSettings.RefLevel = -30;
    AnalyzerSettings.Attenuator = 10;  // reference line at -50 counts
    DisplayState.StartFreq = 0;
    DisplayState.StopFreq = 1000;
    AnalyzerSettings.Span = 1000;
    platform::SetClock(&clock);
  }
  void TearDown() override { platform::SetClock(nullptr); }

  // The lines drawn on a target in one palette colour.
  static std::vector<platform::DrawEntry> Lines(const RecordingPageTarget& t, int colour) {
    return t.surface.Of(platform::DrawKind::Line, platform::QBColor(colour));
  }
  static std::vector<platform::DrawEntry> Texts(const RecordingPageTarget& t) {
    return t.surface.Of(platform::DrawKind::Text);
  }
  // The first text entry that starts with `prefix`; fails the test when there is none.
  static platform::DrawEntry TextStarting(const RecordingPageTarget& t, const QString& prefix) {
    for (const platform::DrawEntry& e : t.surface.Of(platform::DrawKind::Text)) {
      if (e.text.startsWith(prefix)) return e;
    }
    ADD_FAILURE() << "no text starting with " << prefix.toStdString() << "\n" << t.surface.Dump().toStdString();
    return {};
  }

  platform::VirtualClock clock;
};
