#include "core/widgets/delete_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/blanks.h"
#include "core/records/name_width.h"
#include "core/refusals.h"
#include "core/widgets/control_events.h"
#include "core/widgets/make_widgets.h"
#include "core/widgets/panel_controls.h"
#include "core/widgets/window_activation.h"
#include "platform/ui/prompts.h"

DeleteWindow::DeleteWindow(const DeleteRows& rows, QWidget* parent)
    : QWidget(parent), rows_(rows), lists_(database_, [this](QString* error) { return ReadRows(error); }) {
  setObjectName(rows.window);
  setWindowTitle(rows.caption);
  setAttribute(Qt::WA_DeleteOnClose);

  DBCombo2 = MakeListCombo(this, "DBCombo2");
  DBCombo2->setMinimumContentsLength(32);
  Command1 = MakeButton(this, "Command1", rows.button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(DBCombo2);
  layout->addWidget(Command1);

  connect(Command1, &QPushButton::clicked, this, &DeleteWindow::Command1_Click);
  auto* limit = new NameKeyLimit(this, [this] { return DBCombo2->currentText(); }, kNameWidth, true);
  auto* release = new ReleaseWatcher(this, [this] { DBCombo2_Released(); });
  for (QObject* control : {static_cast<QObject*>(DBCombo2), static_cast<QObject*>(DBCombo2->lineEdit())}) {
    control->installEventFilter(limit);
    control->installEventFilter(release);
  }
  connect(DBCombo2, &QComboBox::activated, this, [this] { DBCombo2_Released(); });
  // The row shown is the name the list shows: Delete deletes that one.
  activation_ = new WindowActivation(this, [this] { Form_Activate(); }, {},
                                     [this] { return QStringList{DBCombo2->currentText()}; });

  lists_.Read();
  adjustSize();
  Refresh();
}

// The rows go before the window's controls: the window must no longer hear of its activation.
DeleteWindow::~DeleteWindow() { delete activation_; }

bool DeleteWindow::HasRows() const { return Data2.IsOpen() && Data2.RecordCount() > 0; }

bool DeleteWindow::ReadRows(QString* error) {
  return ReadListRows(
      database_, Data2, [this](platform::Recordset& rows) { return rows_.Open(database_, rows); }, DBCombo2,
      rows_.NameField(), error);
}

void DeleteWindow::Form_Activate() {
  if (lists_.Activate(rows_.caption) == ListsRead::Now) Refresh();
}

void DeleteWindow::Refresh() {
  if (HasRows() && Data2.Position() >= 0) ShowText(DBCombo2, Data2.Field(rows_.NameField()).toString());
}

void DeleteWindow::DBCombo2_Released() {
  if (HasRows()) rows_.Find(Data2, DBCombo2->currentText());
}

void DeleteWindow::Command1_Click() {
  const QString shown = DBCombo2->currentText();
  // A list not read yet is read first and shown: nothing is deleted from rows the user has not
  // seen. While it still cannot be read, the name shown stays, to be deleted later.
  const QString name = TrimBlanks(shown);
  const QString what =
      name.isEmpty() ? QStringLiteral("Nothing deleted") : QStringLiteral("Not deleted ( ") + name + QStringLiteral(" )");
  if (!lists_.ReadBeforeChoice(what, rows_.caption, [this] { Refresh(); })) return;
  if (rows_.clearsTextWithoutRows || HasRows()) ShowText(DBCombo2, QString());
  if (!HasRows()) return;
  const DeleteOutcome out = rows_.Delete(database_, Data2, shown);
  if (out.result == DeleteOutcome::Result::NotFound && !rows_.showsFirstAfterMiss) return;
  const bool refused = out.result == DeleteOutcome::Result::Refused;
  ReadRows();
  if (refused) rows_.Find(Data2, out.name);
  Refresh();
  // Last: the window may be closed while the message is open.
  if (refused)
    platform::MsgBox(RefusedText(QStringLiteral("Not deleted ( ") + out.name + QStringLiteral(" )"), out.error),
                     platform::MsgBoxButtons::Ok, rows_.caption);
}
