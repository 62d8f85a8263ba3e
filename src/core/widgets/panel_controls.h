#pragma once
#include <QAbstractButton>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;
class QKeyEvent;
class QPoint;
class QLineEdit;
class QWidget;

namespace platform {
class Recordset;
}

// Controls and key filters shared by the windows: the analyzer panels, the EMC run window, the
// test, configuration and definition editors.

// Return or the keypad's Enter.
bool IsEnter(const QKeyEvent* key);
// Tab or Shift+Tab: the focus moves on to the next or the previous control. Key filters that
// discard typed characters let these through, since Tab types one.
bool MovesFocus(const QKeyEvent* key);

// Key filter of a numeric entry box: '.' and ',' become the locale's decimal character; Enter
// runs `apply`; then only digits, the decimal character, Backspace and '-' pass, and every
// other typed character (Enter included) is discarded. Keys that type nothing (arrows, Delete)
// are left to the box, and so are Tab (the focus moves on, and the box is left as with the
// mouse) and the editing keys select all, copy, cut, undo and redo. A box for positive numbers
// only refuses '-' as well.
// Text pasted (keys, context menu, middle button) goes in only when the box's own reading takes
// it as one number (blanks and line breaks around it aside, the locale's decimal character, an
// exponent): the number's plain digits are typed in, and the apply step limits them as it does
// typed ones. Any other paste leaves the box as it was. Text cannot be dropped into the box or
// composed by an input method.
class NumericKeyFilter : public QObject {
 public:
  NumericKeyFilter(QLineEdit* box, std::function<void()> apply, bool minusAllowed = true);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What typing `c` puts into the box, or nothing when the box refuses it.
  std::optional<QChar> Admitted(QChar c) const;
  bool KeyPress(const QKeyEvent* key);
  void Paste(const QString& text);
  void ShowContextMenu(const QPoint& globalPos);

  QLineEdit* box_;
  std::function<void()> apply_;
  bool minusAllowed_;
};

// Events of a combo box that lists a field of a data source. While `takesPicks` says the box
// takes a pick (its list has rows; for a panel, also a list never read, whose pick is refused
// with the reason), every typed character is discarded after Enter has run `confirm`; a mouse
// button released over the box, or an item picked from its list, runs `confirm` as well.
// Otherwise the box is inert and keys pass. Tab and Shift+Tab always pass: they leave the box.
// `reached`, when given, runs first whenever the user reaches for the box: a mouse button
// pressed over it (on its arrow this opens the list) or a key pressed in it. A window whose
// lists are not read yet reads them there, so that the list opens with its rows. When the
// window is closed meanwhile (a message was open), the event ends there.
class ListComboEvents : public QObject {
 public:
  ListComboEvents(QComboBox* box, std::function<bool()> takesPicks, std::function<void()> confirm,
                  std::function<void()> reached = {});

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QComboBox* box_;
  std::function<bool()> takesPicks_;
  std::function<void()> confirm_;
  std::function<void()> reached_;
};

// A combo box for names from a list: editable text (it may show a name the list lacks, such
// as "Not set"), never adding what is typed.
QComboBox* MakeListCombo(QWidget* parent, const char* name);
// Refills the list with `field` of every row of `rows` in their order; keeps the shown text.
void FillList(QComboBox* box, const platform::Recordset& rows, const QString& field);
// Shows `text` in the box without running its handlers, from its start when it is longer than
// the box.
void ShowText(QComboBox* box, const QString& text);

// Moves `rows` to the first row whose `field` equals `name`, both taken as a record field of
// `width` characters keeps them: cut to that width, without outer blanks, letters compared
// without regard to case. A name kept in a record is so found again also when the row's name is
// longer than the record's field. False (and the current row unchanged) when there is none.
bool FindStoredName(platform::Recordset& rows, const QString& field, const QString& name, int width);

// A field of the current row as a whole number that fits 32 bits, or as a finite number;
// nothing for a null, unreadable or out-of-range field.
std::optional<int32_t> WholeField(const platform::Recordset& rows, const QString& name);
std::optional<float> FloatField(const platform::Recordset& rows, const QString& name);

// Places a panel from its WindowPlacement fields (twips) before it becomes a child window.
void PlacePanel(QWidget* panel, int left, int top, int state);

// True for a check box or option button that is ticked.
inline uint8_t Ticked(const QAbstractButton* b) { return b->isChecked() ? 1 : 0; }
