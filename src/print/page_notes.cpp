#include <algorithm>
#include <optional>

#include "core/numbers.h"
#include "core/records/records.h"
#include "platform/draw/palette.h"
#include "platform/draw/surface.h"
#include "print/page_steps.h"
#include "print/page_target.h"
#include "print/print_messages.h"

namespace {

// The second column of the analyzer settings on the notes sheet.
constexpr int kSettingsColumn = 40;

// The number of characters from the start of `text` that fit into `room` (user units).
qsizetype FittingLength(const platform::Surface& s, const QString& text, double room) {
  qsizetype fits = 0;
  qsizetype tooLong = text.size() + 1;
  while (tooLong - fits > 1) {
    const qsizetype mid = fits + (tooLong - fits) / 2;
    if (s.TextWidth(text.left(mid)) <= room) fits = mid;
    else tooLong = mid;
  }
  return fits;
}

// One line of the notes from the text position. Where it would run past the right edge of the
// page area it goes on in the next text line at the left edge of the frame: after the last
// blank that fits (the blanks there are the break), or within a word too long for a line.
// Leading blanks stay as typed.
void NotesLine(platform::Surface& s, QString line) {
  const double right = s.ScaleLeft() + s.ScaleWidth();
  for (;;) {
    const qsizetype fits = FittingLength(s, line, right - s.CurrentX());
    if (fits >= line.size()) break;
    qsizetype firstText = 0;
    while (firstText < line.size() && line[firstText] == u' ') ++firstText;
    qsizetype end = line.lastIndexOf(u' ', fits);
    qsizetype next = end + 1;
    if (end <= firstText) {
      // No blank after the first word: as much of the word as fits, at least one character.
      end = next = std::max<qsizetype>(fits, 1);
    }
    while (next < line.size() && line[next] == u' ') ++next;
    // Blanks running past the edge at the end of the line show nothing.
    if (next >= line.size()) {
      line.truncate(end);
      break;
    }
    s.Print(line.left(end));
    s.PrintLine();
    s.SetCurrentX(0);
    line.remove(0, next);
  }
  s.Print(line);
}

// "Notes:" and the notes up to their last non-blank character, from the text position. A line
// break typed in the notes editor is a carriage return and line feed pair: the return is not
// written, the line feed starts a new text line at the left edge of the frame. A line too long
// for the page goes on in the next text line (NotesLine).
void NotesText(PageTarget& target, platform::Surface& s) {
  const bool printer = target.IsPrinter();
  s.PrintLine();
  s.PrintLine();
  s.SetFontSize(printer ? 14 : 8);
  s.SetFontBold(true);
  s.SetFontUnderline(true);
  s.PrintLine(QStringLiteral("Notes:"));
  s.SetFontUnderline(false);
  s.SetFontSize(printer ? 12 : 3);
  s.SetFontBold(false);
  s.PrintLine();

  QString run;  // the characters since the last line feed
  for (const QChar c : TraceStore.Notes.TrimmedRight()) {
    if (c == u'\r') continue;
    if (c == u'\n') {
      NotesLine(s, run);
      run.clear();
      s.PrintLine();
      s.SetCurrentX(0);
      continue;
    }
    run += c;
  }
  NotesLine(s, run);
}

// The analyzer settings as they are held, five lines in two columns (Normal mode only).
void SettingsBlock(platform::Surface& s) {
  const AnalyzerSettingsRecord& a = AnalyzerSettings;
  const CorrectionSetupRecord& c = CorrectionSetup;
  const QString unit = c.UnitName.TrimmedRight().trimmed();
  const auto line = [&s](const QString& first, const QString& second) {
    s.Print(first);
    if (!second.isEmpty()) {
      s.Tab(kSettingsColumn);
      s.Print(second);
    }
    s.PrintLine();
  };
  s.SetFontSize(10);
  line(QStringLiteral("CF: ") + FormatNumber(a.CenterFreq, "0.00") + QStringLiteral("MHz"),
       QStringLiteral("SPAN: ") + FormatNumber(a.Span, "0.0") + QStringLiteral("MHz"));
  line(QStringLiteral("RBW: ") + FormatNumber(a.RbwKHz, "0.00") + QStringLiteral("kHz"),
       QStringLiteral("ATTN.: ") + FormatNumber(a.Attenuator, "0.0") + QStringLiteral("dB"));
  const float ref = a.RefLevel + c.UnitOffset + a.Attenuator;
  line(QStringLiteral("REF: ") + FormatNumber(ref, "###0.0") + unit,
       FormatNumber(a.DbPerDiv, "0") + QStringLiteral("dB/div"));
  line(QStringLiteral("Videofilter: ") + (a.VideoFilter == 1 ? QStringLiteral("On") : QStringLiteral("Off")), {});
  const float tg = a.TrackGenLevel + c.UnitOffset;
  line(a.TrackGenOn == 1 ? QStringLiteral("TG: ") + FormatNumber(tg, "###0.0") + unit : QStringLiteral("TG: OFF"), {});
}

}  // namespace

void PageNotes(PageTarget& target, platform::Surface& s) {
  if (PrintOptions.PrintNotes != 1) return;
  if (PrintOptions.PrintVertical == 1) PageNotesBlock(target, s);
  else if (target.IsPrinter()) PrintNotesSheet(target, s);
}

void PageNotesBlock(PageTarget& target, platform::Surface& s) {
  s.SetForeColor(platform::QBColor(0));
  s.SetCurrentY(TraceStore.GrafikMin);
  s.SetCurrentX(0);
  NotesText(target, s);
}

void PrintNotesSheet(PageTarget& target, platform::Surface& s) {
  // The run (and its guard) stays under way while the question is open. Into a file the notes
  // are the next page, with no paper to turn.
  if (target.PrintsOnPaper()) AskToTurnPaper();
  if (!target.StartPage(true)) return;
  // The preview's landscape page area, on a portrait sheet.
  if (const std::optional<int16_t> h = PageFrameHeight())
    s.Scale(kPageLeft, TraceStore.GrafikMax - *h / 5.0, kPreviewPageWidth, 1.3 * *h);
  PageHeader(target, s, true);
  s.PrintLine();
  s.PrintLine();
  if (TraceStore.MeasMode == kMeasModeAnalyzer) SettingsBlock(s);
  NotesText(target, s);
}
