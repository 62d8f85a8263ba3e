#include "core/widgets/panel_controls.h"

#include <QLayout>

#include <QAbstractItemView>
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
#include "platform/db/recordset.h"

namespace {

bool IsEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

}  // namespace

NumericKeyFilter::NumericKeyFilter(QLineEdit* box, std::function<void()> apply, bool minusAllowed)
    : QObject(box), box_(box), apply_(std::move(apply)), minusAllowed_(minusAllowed) {
  box->installEventFilter(this);
}

bool NumericKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != box_ || event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (IsEnter(key)) {
    if (apply_) apply_();
    return true;
  }
  if (key->key() == Qt::Key_Backspace) return false;
  const QString text = key->text();
  if (text.isEmpty()) return false;  // types nothing: arrows, Delete, modifiers
  if (text.size() != 1) return true;
  const QChar decimal = LocaleDecimalChar();
  QChar c = text[0];
  if (c == u'.' || c == u',') {
    // Typed as the locale's decimal character.
    box_->insert(QString(decimal));
    return true;
  }
  const bool passes = (c >= u'0' && c <= u'9') || c == decimal || (c == u'-' && minusAllowed_);
  return !passes;
}

ListComboEvents::ListComboEvents(QComboBox* box, std::function<bool()> hasRows, std::function<void()> confirm)
    : QObject(box), box_(box), hasRows_(std::move(hasRows)), confirm_(std::move(confirm)) {
  box->installEventFilter(this);
  if (QLineEdit* edit = box->lineEdit()) edit->installEventFilter(this);
  // A name picked from the drop-down list; the list's own release happens over the popup.
  QObject::connect(box, &QComboBox::activated, this, [this] {
    if (hasRows_()) confirm_();
  });
}

bool ListComboEvents::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    if (!hasRows_()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (IsEnter(key)) {
      confirm_();
      return true;
    }
    // Typed characters are discarded; the arrow keys still move through the list.
    return !key->text().isEmpty() || key->key() == Qt::Key_Backspace;
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = box_->mapFromGlobal(mouse->globalPosition().toPoint());
    if (box_->rect().contains(at) && hasRows_()) confirm_();
  }
  return false;
}

QComboBox* MakeListCombo(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setCompleter(nullptr);
  return box;
}

void FillList(QComboBox* box, const platform::Recordset& rows, const QString& field) {
  const QSignalBlocker block(box);
  const QString shown = box->currentText();
  box->clear();
  for (int row = 0; row < rows.RecordCount(); ++row) box->addItem(rows.Value(row, field).toString());
  box->setEditText(shown);
}

void ShowText(QComboBox* box, const QString& text) {
  const QSignalBlocker block(box);
  box->setEditText(text);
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

std::optional<int32_t> WholeField(const platform::Recordset& rows, const char* name) {
  const QVariant v = rows.Field(QString::fromLatin1(name));
  bool ok = false;
  const double x = v.toDouble(&ok);
  if (!v.isValid() || !ok || !std::isfinite(x) || x != std::trunc(x) || x < INT32_MIN || x > INT32_MAX)
    return std::nullopt;
  return static_cast<int32_t>(x);
}

std::optional<float> FloatField(const platform::Recordset& rows, const char* name) {
  const QVariant v = rows.Field(QString::fromLatin1(name));
  bool ok = false;
  const double x = v.toDouble(&ok);
  if (!v.isValid() || !ok || !std::isfinite(x)) return std::nullopt;
  return static_cast<float>(x);
}

void PlacePanel(QWidget* panel, int left, int top, int state) {
  // An instrument panel is compact: tight margins and spacing, at the size its controls need.
  for (QLayout* layout : panel->findChildren<QLayout*>()) {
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
