// The five entry boxes of the test window: each applies its text on Enter and on leaving it,
// limits it to the field's range, shows it in the field's format and stores it at once.
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/main_database_tables.h"
#include "core/numbers.h"
#include "core/records/records.h"
#include "platform/ui/prompts.h"
#include "testdefs/test_field_ranges.h"
#include "testdefs/test_settings.h"
#include "testdefs/test_table.h"

namespace tc = test_columns;

namespace {

using namespace test_field_ranges;

// The box's text as a 32-bit number; text that is not a number reads as 0.
float EnteredFloat(const QLineEdit* box) {
  const std::optional<double> v = ParseLocaleNumber(box->text());
  if (!v || std::isnan(*v)) return 0;
  return static_cast<float>(*v);
}

}  // namespace

void test::Text1_Apply() {
  const float start = std::clamp(EnteredFloat(Text1), kLowestFreq, kHighestFreq);
  Text1->setText(FormatNumber(start, "###0.00"));
  if (Store({{tc::StartFreq, start}})) KeepOneMegahertz(Text1);
}

void test::Text2_Apply() {
  const float stop = std::clamp(EnteredFloat(Text2), kLowestFreq, kHighestFreq);
  Text2->setText(FormatNumber(stop, "###0.00"));
  if (Store({{tc::StopFreq, stop}})) KeepOneMegahertz(Text2);
}

// The stop frequency must lie at least 1 MHz above the start. After a start entry with the stop
// at the top of the range, and after a stop entry at the top, the start goes down by 1 MHz;
// otherwise the stop goes up to 1 MHz above the start, but never beyond the top of the range:
// there the stop is the top and the start 1 MHz below it.
void test::KeepOneMegahertz(QLineEdit* entered) {
  if (!HasCurrentRow()) return;
  const TestRow row = TestRowAt(Data1);
  if (row.stopfreq - row.startfreq >= 1.0f) return;
  const QPointer<test> alive(this);
  platform::MsgBox(QStringLiteral("(Stopfrequency - Startfrequency) < 1MHz"), platform::MsgBoxButtons::Ok,
                   QStringLiteral("Testsettings"));
  if (!alive || !HasCurrentRow()) return;
  // The row as it stands after the message: the frequencies may have changed meanwhile.
  const TestRow now = TestRowAt(Data1);
  float start = now.startfreq;
  float stop = now.stopfreq;
  if (stop - start >= 1.0f) return;
  const bool stopAtTop = entered == Text1 ? stop >= kHighestFreq : stop == kHighestFreq;
  if (stopAtTop) {
    start = start - 1.0f;
  } else {
    stop = start + 1.0f;
    if (stop > kHighestFreq) {
      stop = kHighestFreq;
      start = kHighestFreq - 1.0f;
    }
  }
  if (!Store({{tc::StartFreq, start}, {tc::StopFreq, stop}})) return;
  if (start != now.startfreq) Text1->setText(FormatNumber(start, "###0.00"));
  if (stop != now.stopfreq) Text2->setText(FormatNumber(stop, "###0.00"));
}

void test::Text3_Apply() {
  const std::optional<double> entered = ParseLocaleNumber(Text3->text());
  EditorStateRecord& s = EditorState;
  // Text that is not a number keeps the reference level in force.
  if (entered && !std::isnan(*entered))
    s.TestRefLevel = static_cast<float>(static_cast<float>(*entered) - s.TestAttenuator) - s.TestUnitOffset;
  s.TestRefLevel = std::clamp(s.TestRefLevel, kLowestRef, kHighestRef);
  const float shown = (s.TestRefLevel + s.TestUnitOffset) + s.TestAttenuator;
  Text3->setText(FormatNumber(shown, "###0.0"));
  if (Store({{tc::RefLevel, s.TestRefLevel}})) Refresh();
}

void test::Text4_Apply() {
  const float margin = std::clamp(EnteredFloat(Text4), kLowestMargin, kHighestMargin);
  Text4->setText(FormatNumber(margin, "###0.0"));
  Store({{tc::LimitDistance, margin}});
}

void test::Text5_Apply() {
  const std::optional<double> entered = ParseLocaleNumber(Text5->text());
  const double seconds = entered && !std::isnan(*entered) ? std::trunc(*entered) : 0.0;
  const auto time = static_cast<int16_t>(std::clamp(seconds, kShortestTime, kLongestTime));
  Text5->setText(FormatNumber(time, "####"));
  Store({{tc::MeasTime, time}});
}
