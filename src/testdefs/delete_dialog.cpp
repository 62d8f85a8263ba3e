/*
 * Deletes a row of `test` or `config` by the name the window's list shows. The constructor opens
 * the main database and fills the list from Data2, which is opened on the whole table. Picking or
 * releasing a name makes its row current in Data2, and Refresh shows that row's name. The button
 * clears the list text, deletes the row of that name when it exists, rereads the list and, on a
 * refusal, returns to that row and reports it.
 */
#include "testdefs/delete_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/widgets/make_widgets.h"
#include "mainwindow/panels/panel_controls.h"
#include "platform/ui/prompts.h"
#include "storage/control_events.h"
#include "storage/main_database.h"
#include "testdefs/config_table.h"
#include "testdefs/shown_row.h"
#include "testdefs/test_table.h"

const DeleteDialogKind& DeleteTestKind() {
  // Each kind is built once; it carries the table's layout function, the window's object name, its
  // caption and the button text.
  static const DeleteDialogKind kind{&TestTableLayout, QStringLiteral("deltest"), QStringLiteral("Delete test"),
                                     QStringLiteral("Delete test")};
  return kind;
}

const DeleteDialogKind& DeleteConfigKind() {
  static const DeleteDialogKind kind{&ConfigTableLayout, QStringLiteral("delconf"),
                                     QStringLiteral("Delete Configurations"), QStringLiteral("Delete configuration")};
  return kind;
}

DeleteDialog::DeleteDialog(const DeleteDialogKind& kind, QWidget* parent) : QWidget(parent), kind_(kind) {
  setObjectName(kind.window);
  setWindowTitle(kind.caption);
  setAttribute(Qt::WA_DeleteOnClose);

  DBCombo2 = MakeListCombo(this, "DBCombo2");
  DBCombo2->setMinimumContentsLength(32);
  Command1 = MakeButton(this, "Command1", kind.button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(DBCombo2);
  layout->addWidget(Command1);

  connect(Command1, &QPushButton::clicked, this, &DeleteDialog::Command1_Click);
  auto* limit = new NameKeyLimit(this, [this] { return DBCombo2->currentText(); }, kTypedNameLimit, true);
  auto* release = new ReleaseWatcher(this, [this] { DBCombo2_Released(); });
  // Both filters go on the combo and on its line edit, so events reaching either one are seen.
  for (QObject* control : {static_cast<QObject*>(DBCombo2), static_cast<QObject*>(DBCombo2->lineEdit())}) {
    control->installEventFilter(limit);
    control->installEventFilter(release);
  }
  connect(DBCombo2, &QComboBox::activated, this, [this] { DBCombo2_Released(); });

  // When the database does not open, Data2 stays closed and HasRows is false, so Refresh, a
  // release and the button all do nothing.
  if (database_.Open(MainDatabasePath())) ReadRows();
  adjustSize();
  Refresh();
}

bool DeleteDialog::HasRows() const { return Data2.IsOpen() && Data2.RecordCount() > 0; }

void DeleteDialog::ReadRows() {
  if (ReopenOnName(database_, kind_.table(), Data2, QString())) FillList(DBCombo2, Data2, kind_.table().nameField);
}

void DeleteDialog::Refresh() {
  // A negative Position() means there is no current row, so nothing is shown.
  if (HasRows() && Data2.Position() >= 0) ShowText(DBCombo2, Data2.Field(kind_.table().nameField).toString());
}

void DeleteDialog::DBCombo2_Released() {
  if (HasRows()) FindRow(Data2, kind_.table().nameField, DBCombo2->currentText());
}

void DeleteDialog::Command1_Click() {
  const NamedTableLayout& table = kind_.table();
  // The name is read before ShowText clears the list, because the clear changes currentText.
  const QString name = DBCombo2->currentText();
  ShowText(DBCombo2, QString());
  if (!HasRows()) return;
  platform::Recordset named;
  // This lookup only tells whether the row exists. It is closed before the delete, so
  // DeleteNamedRow works on its own recordset. A name with no row is neither deleted nor reported.
  const bool exists = FindNamedRow(database_, table, name, named);
  named.Close();
  const bool refused = exists && !DeleteNamedRow(database_, table, name);
  // The list is reread whatever the outcome, so a deleted name disappears; after a refusal FindRow
  // makes that row current again, so Refresh shows it.
  ReadRows();
  if (refused) FindRow(Data2, table.nameField, name);
  Refresh();
  // Last: the window may be closed while the message is open.
  if (refused)
    platform::MsgBox(QStringLiteral("Not deleted ( ") + name + QStringLiteral(" )"), platform::MsgBoxButtons::Ok,
                     kind_.caption);
}
