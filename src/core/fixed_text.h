#pragma once
#include <QString>
#include <QStringView>

// Removes trailing blanks (the filling of a fixed-width text).
inline QString TrimRight(QStringView text) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == u' ') --end;
  return text.left(end).toString();
}

// A text of exactly N characters, as the records and the stored files keep it: an assignment
// pads a shorter value with blanks and cuts a longer one at N characters. Padded() is what is
// stored; TrimmedRight() (without the filling blanks at the end; leading blanks stay) is what
// messages, lookups and comparisons use.
template <int N>
class FixedText {
  static_assert(N > 0);

 public:
  static constexpr int Width = N;

  FixedText() : text_(N, u' ') {}
  explicit FixedText(QStringView value) { Assign(value); }
  explicit FixedText(const QString& value) { Assign(value); }
  explicit FixedText(const char* value) { Assign(QString::fromUtf8(value)); }

  FixedText& operator=(const QString& value) {
    Assign(value);
    return *this;
  }
  FixedText& operator=(QStringView value) {
    Assign(value);
    return *this;
  }
  FixedText& operator=(const char* value) {
    Assign(QString::fromUtf8(value));
    return *this;
  }

  // Always N characters, blanks included.
  const QString& Padded() const { return text_; }
  // Without the trailing blanks; empty for a field that was never set.
  QString TrimmedRight() const { return TrimRight(text_); }
  bool IsBlank() const { return TrimmedRight().isEmpty(); }

  friend bool operator==(const FixedText& a, const FixedText& b) { return a.TrimmedRight() == b.TrimmedRight(); }
  friend bool operator==(const FixedText& a, const QString& b) { return a.TrimmedRight() == TrimRight(b); }
  friend bool operator==(const FixedText& a, const char* b) {
    return a.TrimmedRight() == TrimRight(QString::fromUtf8(b));
  }

 private:
  void Assign(QStringView value) {
    qsizetype keep = value.size() < N ? value.size() : N;
    // Never keep half of a surrogate pair at the cut.
    if (keep == N && keep < value.size() && value[keep - 1].isHighSurrogate()) --keep;
    text_ = value.left(keep).toString();
    text_.resize(N, u' ');
  }

  QString text_;
};
