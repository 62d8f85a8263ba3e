/*
 * Prints the header block: the headline in large bold type, the legend of the shown traces, the
 * bandwidth, the print date when asked for, and the unit line. PageHeader places the headline
 * relative to the frame height when that height fits 16 bits. The later items follow the surface's
 * text position, where Print continues a line and PrintLine ends it. Legend and UnitLine only read
 * the shared records (DisplayState, TraceStore, CorrectionSetup, TestDefinition, PrintOptions) and
 * change none of them. On the notes sheet the body font is larger and the bandwidth item is left
 * out.
 */
#include <optional>

#include "core/numbers.h"
#include "core/records/records.h"
#include "display/time_text.h"
#include "platform/clock.h"
#include "platform/draw/palette.h"
#include "platform/draw/surface.h"
#include "print/page_steps.h"
#include "print/page_target.h"

namespace {

// True in the stepped and sweep-and-step modes. These name the max-hold trace "Peak", and only
// they show the QPeak item and the "Sweep" item.
bool Emc() { return TraceStore.MeasMode == kMeasModeStepped || TraceStore.MeasMode == kMeasModeSweepAndStep; }

// The legend items of the shown traces, each continuing the line in its colour.
void Legend(platform::Surface& s) {
  const DisplayStateRecord& ds = DisplayState;
  const TraceStoreRecord& ts = TraceStore;
  // Dates appear only for a live plot with the print date option on; otherwise each tag stands
  // alone, followed by blanks.
  const bool dated = ts.FileMode == kFileModeLive && PrintOptions.PrintDate == 1;
  const auto item = [&s](uint8_t colour, const QString& text) {
    s.SetForeColor(PageColour(colour));
    s.Print(text);
  };
  const auto timed = [&](uint8_t colour, const QString& tag, const QDateTime& time) {
    item(colour, dated ? tag + QStringLiteral(": ") + GeneralDateText(time) + QStringLiteral("   ")
                       : tag + QStringLiteral("   "));
  };
  if (ds.ViewSample == 1) timed(2, QStringLiteral("Sam"), ts.SampleTime);
  if (ds.ViewAverage == 1) timed(9, QStringLiteral("Ave"), ts.AverageTime);
  if (ds.ViewMaxHold == 1) timed(12, Emc() ? QStringLiteral("Peak") : QStringLiteral("Max.HLD"), ts.MaxHoldTime);
  if (ds.ViewQPeak == 1 && Emc()) item(5, QStringLiteral("QPeak   "));
  if (ds.ViewB == 1) {
    // With dates, "Mem" carries the memory time, and a live plot without dates shows "Mem". A file
    // in an EMC mode shows "Sweep", and a file in any other mode shows nothing for this trace.
    if (dated) item(3, QStringLiteral("Mem: ") + GeneralDateText(ts.MemoryTime));
    else if (ts.FileMode == kFileModeLive) item(3, QStringLiteral("Mem   "));
    else if (Emc()) item(3, QStringLiteral("Sweep   "));
  }
  if (ds.ViewAB == 1)
    item(3, dated ? QStringLiteral("A-B: ") + GeneralDateText(ts.MemoryTime) : QStringLiteral("A-B   "));
}

// Unit, distance, test name, the file Autostore writes and UNCAL, on one line.
void UnitLine(PageTarget& target, platform::Surface& s) {
  s.SetForeColor(PageColour(5));
  s.Print(QStringLiteral("Unit: ") + CorrectionSetup.UnitName.TrimmedRight().trimmed());
  const float distance = CorrectionSetup.ConfigDist;
  // The distance appears only when it is positive and corrections are on.
  if (distance > 0 && CorrectionSetup.CorrectionOn == 1)
    s.Print(QStringLiteral("    Distance from DUT: ") + QLatin1Char(' ') + CommandNumber(distance) +
            QStringLiteral("m      "));
  const QString test = QStringLiteral("    ") + TestDefinition.TestName.TrimmedRight().trimmed();
  // On paper the test name follows in every mode but Analyzer, and the Autostore file follows
  // while Autostore runs. In the preview only Stepped mode shows the test name, and that ends the
  // line.
  if (target.IsPrinter()) {
    if (TraceStore.MeasMode != kMeasModeAnalyzer) s.Print(test);
    if (AutoStoreState.AutoSaveRunning == 1) s.Print(QStringLiteral("    ") + TraceStore.MeasFilePath.TrimmedRight().trimmed());
  } else if (TraceStore.MeasMode == kMeasModeStepped) {
    s.PrintLine(test);
  }
  if (LinkState.Uncal == 1) s.PrintLine(QStringLiteral("    UNCAL"));
}

}  // namespace

void PageHeader(PageTarget& target, platform::Surface& s, bool notesSheet) {
  const bool printer = target.IsPrinter();
  const int h = TraceStore.GrafikMin - TraceStore.GrafikMax;
  // The headline's y is set only when the height fits 16 bits; otherwise it is printed at the
  // current text position.
  const bool heightFits = h >= INT16_MIN && h <= INT16_MAX;
  s.SetForeColor(platform::QBColor(0));
  s.SetFontSize(printer ? 16 : 8);
  s.SetFontBold(true);
  // h is negative while levels rise upward, so subtracting h/7 (paper) or h/5 (preview) lifts the
  // headline above GrafikMax: with h -700 on paper it stands 100 counts higher.
  if (heightFits) s.SetCurrentY(TraceStore.GrafikMax - h / (printer ? 7.0 : 5.0));
  s.SetCurrentX(0);
  s.PrintLine(TraceStore.Headline.TrimmedRight().trimmed());

  s.SetFontSize(printer ? (notesSheet ? 12 : 10) : 3);
  s.SetFontBold(false);
  Legend(s);
  s.SetForeColor(platform::QBColor(0));
  // On the notes sheet the bandwidth item is left out.
  if (!notesSheet)
    s.Print((printer ? QStringLiteral("      RBW: ") : QStringLiteral("RBW: ")) +
            FormatNumber(AnalyzerSettings.RbwKHz, "0") + QStringLiteral("kHz"));
  if (PrintOptions.PrintDate == 1) {
    s.SetForeColor(platform::QBColor(0));
    // This ends the legend line, so the print date starts a line of its own.
    s.PrintLine();
    s.Print(QStringLiteral("Print date: ") + GeneralDateText(platform::CurrentClock().Now()));
  }
  // Ends the current line so that the unit line always starts on a new one.
  s.PrintLine();
  UnitLine(target, s);
}
