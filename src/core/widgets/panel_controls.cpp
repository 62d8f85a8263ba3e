#include "core/widgets/panel_controls.h"

#include <QLayout>

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <cmath>
#include <cstdint>

#include "core/blanks.h"
#include "core/fixed_text.h"
#include "core/numbers.h"
#include "core/twips.h"
#include "core/widgets/control_events.h"
#include "platform/db/recordset.h"

bool IsEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

bool MovesFocus(const QKeyEvent* key) { return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab; }

NumericKeyFilter::NumericKeyFilter(QLineEdit* box, std::function<void()> apply, bool minusAllowed)
    : QObject(box), box_(box), apply_(std::move(apply)), minusAllowed_(minusAllowed) {
  box->installEventFilter(this);
  // Text reaches the box only through the keys and the paste below.
  box->setAcceptDrops(false);
  box->setAttribute(Qt::WA_InputMethodEnabled, false);
}

std::optional<QChar> NumericKeyFilter::Admitted(QChar c) const {
  const QChar decimal = LocaleDecimalChar();
  if (c == u'.' || c == u',') return decimal;
  if ((c >= u'0' && c <= u'9') || c == decimal || (c == u'-' && minusAllowed_)) return c;
  return std::nullopt;
}

bool NumericKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != box_) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
      return KeyPress(static_cast<QKeyEvent*>(event));
    case QEvent::ContextMenu:
      ShowContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    case QEvent::MouseButtonRelease: {
      // The middle button pastes the selection where the platform has one.
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::MiddleButton) return false;
      const QClipboard* clipboard = QGuiApplication::clipboard();
      if (clipboard->supportsSelection()) Paste(clipboard->text(QClipboard::Selection));
      return true;
    }
    default:
      return false;
  }
}

bool NumericKeyFilter::KeyPress(const QKeyEvent* key) {
  if (IsEnter(key)) {
    if (apply_) apply_();
    return true;
  }
  if (key->matches(QKeySequence::Paste)) {
    Paste(QGuiApplication::clipboard()->text());
    return true;
  }
  if (MovesFocus(key) || key->key() == Qt::Key_Backspace) return false;
  for (const QKeySequence::StandardKey editing :
       {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo})
    if (key->matches(editing)) return false;
  const QString text = key->text();
  if (text.isEmpty()) return false;  // types nothing: arrows, Delete, modifiers
  if (text.size() != 1) return true;
  const std::optional<QChar> admitted = Admitted(text[0]);
  if (!admitted) return true;
  if (*admitted == text[0]) return false;
  box_->insert(QString(*admitted));  // '.' or ',' typed as the locale's decimal character
  return true;
}

void NumericKeyFilter::Paste(const QString& text) {
  // The whole text read as the box reads its own; its digits go in as typed. Anything else
  // (a unit, a second number, a sign the box refuses, a number beyond a double) leaves the box
  // and its selection as they are: picking out the characters a key could type would make
  // another number of it ("1.5e2" would become 1.52).
  const std::optional<double> number = ParseLocaleNumber(text.trimmed());
  if (!number || (*number < 0 && !minusAllowed_)) return;
  box_->insert(NumberText(*number));
}

void NumericKeyFilter::ShowContextMenu(const QPoint& globalPos) {
  // The box's own menu, its Paste (known by the caption the box gives it) going through the
  // rule above.
  QMenu* menu = box_->createStandardContextMenu();
  const QString pasteCaption = QLineEdit::tr("&Paste");
  for (QAction* action : menu->actions()) {
    if (!action->text().startsWith(pasteCaption)) continue;
    QObject::disconnect(action, &QAction::triggered, box_, nullptr);
    QObject::connect(action, &QAction::triggered, this, [this] { Paste(QGuiApplication::clipboard()->text()); });
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(globalPos);
}

ListComboEvents::ListComboEvents(QComboBox* box, std::function<bool()> takesPicks, std::function<void()> confirm,
                                 std::function<void()> reached)
    : QObject(box),
      box_(box),
      takesPicks_(std::move(takesPicks)),
      confirm_(std::move(confirm)),
      reached_(std::move(reached)) {
  box->installEventFilter(this);
  if (QLineEdit* edit = box->lineEdit()) edit->installEventFilter(this);
  // A name picked from the drop-down list; the list's own release happens over the popup.
  QObject::connect(box, &QComboBox::activated, this, [this] {
    if (takesPicks_()) confirm_();
  });
}

bool ListComboEvents::eventFilter(QObject*, QEvent* event) {
  if (reached_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)) {
    if (GoneAfter(box_, reached_)) return true;
  }
  if (event->type() == QEvent::KeyPress) {
    if (!takesPicks_()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (IsEnter(key)) {
      confirm_();
      return true;
    }
    // Typed characters are discarded; the arrow keys still move through the list, and Tab and
    // Shift+Tab leave the box.
    if (MovesFocus(key)) return false;
    return !key->text().isEmpty() || key->key() == Qt::Key_Backspace;
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = box_->mapFromGlobal(mouse->globalPosition().toPoint());
    if (box_->rect().contains(at) && takesPicks_()) confirm_();
  }
  return false;
}

namespace {

// The open list of a box that shows a name the list lacks marks no row. The list takes its first
// row for current all the same, so its own Down would go to the second row: here Down marks the
// first row and Up the last.
class UnmarkedListKeys : public QObject {
 public:
  explicit UnmarkedListKeys(QAbstractItemView* list) : QObject(list), list_(list) { list->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    const QAbstractItemModel* rows = list_->model();
    const QItemSelectionModel* marked = list_->selectionModel();
    if ((key != Qt::Key_Down && key != Qt::Key_Up) || !rows || rows->rowCount() == 0 || !marked ||
        marked->hasSelection())
      return false;
    list_->setCurrentIndex(rows->index(key == Qt::Key_Down ? 0 : rows->rowCount() - 1, 0));
    return true;
  }

 private:
  QAbstractItemView* list_;
};

}  // namespace

QComboBox* MakeListCombo(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setCompleter(nullptr);
  new UnmarkedListKeys(box->view());
  return box;
}

namespace {

// The list's current entry is the name shown (none for a name the list lacks, such as
// "Not set"): the opened list marks it, and the arrow keys go on from it. A name longer than the
// box shows its start, not its end.
void SetShownText(QComboBox* box, const QString& text) {
  box->setCurrentIndex(box->findText(text, Qt::MatchFixedString));
  box->setEditText(text);
  if (QLineEdit* edit = box->lineEdit()) edit->setCursorPosition(0);
}

}  // namespace

void FillList(QComboBox* box, const platform::Recordset& rows, const QString& field) {
  const QSignalBlocker block(box);
  const QString shown = box->currentText();
  box->clear();
  for (int row = 0; row < rows.RecordCount(); ++row) box->addItem(rows.Value(row, field).toString());
  SetShownText(box, shown);
}

void ShowText(QComboBox* box, const QString& text) {
  const QSignalBlocker block(box);
  SetShownText(box, text);
}

bool FindStoredName(platform::Recordset& rows, const QString& field, const QString& name, int width) {
  const QString wanted = TrimBlanks(TrimBlanks(name).left(width));
  for (int row = 0; row < rows.RecordCount(); ++row) {
    const QVariant value = rows.Value(row, field);
    if (!value.isValid()) continue;
    const QString kept = TrimBlanks(TrimBlanks(value.toString()).left(width));
    if (kept.compare(wanted, Qt::CaseInsensitive) == 0) return rows.MoveTo(row);
  }
  return false;
}

std::optional<int32_t> WholeField(const platform::Recordset& rows, const QString& name) {
  const QVariant v = rows.Field(name);
  bool ok = false;
  const double x = v.toDouble(&ok);
  if (!v.isValid() || !ok || !std::isfinite(x) || x != std::trunc(x) || x < INT32_MIN || x > INT32_MAX)
    return std::nullopt;
  return static_cast<int32_t>(x);
}

std::optional<float> FloatField(const platform::Recordset& rows, const QString& name) {
  const QVariant v = rows.Field(name);
  bool ok = false;
  const double x = v.toDouble(&ok);
  if (!v.isValid() || !ok || !std::isfinite(x)) return std::nullopt;
  return static_cast<float>(x);
}

void PlacePanel(QWidget* panel, int left, int top, int state) {
  // An instrument panel is compact: tight margins and spacing, at the size its controls need.
  // Not the drop-down list of a combo box: a window of its own, whose height its box works out
  // from the list's own margins; squeezed, the list would cut its rows.
  for (QLayout* layout : panel->findChildren<QLayout*>()) {
    if (layout->parentWidget() && layout->parentWidget()->window() != panel->window()) continue;
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
  }
  if (QLayout* own = panel->layout()) own->setContentsMargins(4, 4, 4, 4);
  panel->resize(panel->sizeHint());
  panel->move(TwipsToPixels(left), TwipsToPixels(top));
  if (state == 1)
    panel->setWindowState(Qt::WindowMinimized);
  else if (state == 2)
    panel->setWindowState(Qt::WindowMaximized);
}
