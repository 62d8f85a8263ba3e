/*
 * Adds a named row, and copies one row's fields onto another, for tests or configurations. Data3
 * holds the source rows behind DBCombo1, and Data2 the destination rows behind DBCombo2; both are
 * opened on the whole table. Picking a name makes its row current, and Refresh shows both current
 * names. The kind's currentName carries the destination name between activations and to the editor
 * opened by Command3 or, when the kind asks for it, by adding. Activation rereads the sources and
 * finds the destination again; deactivation and close store the destination that is shown.
 */
#include "testdefs/new_copy_dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/records/records.h"
#include "core/widgets/make_widgets.h"
#include "limits/window_activation.h"
#include "mainwindow/panels/panel_controls.h"
#include "platform/ui/prompts.h"
#include "storage/blanks.h"
#include "storage/control_events.h"
#include "storage/main_database.h"
#include "testdefs/config_table.h"
#include "testdefs/copy_arrow.h"
#include "testdefs/delete_dialog.h"
#include "testdefs/editor_windows.h"
#include "testdefs/shown_row.h"
#include "testdefs/test_table.h"

namespace {

// Closed rows count as empty, so every action that needs a row returns early when the database or
// table could not be opened.
bool HasRows(const platform::Recordset& rows) { return rows.IsOpen() && rows.RecordCount() > 0; }

const QString kAddTitle = QStringLiteral("Add new");

}  // namespace

const NewCopyDialogKind& NewTestKind() {
  static const NewCopyDialogKind kind{&TestTableLayout,
                                      QStringLiteral("newtest"),
                                      QStringLiteral("New / Copy Test"),
                                      QStringLiteral("View Test"),
                                      EditorState.CurrentTestName,
                                      &OpenTestOn,
                                      false};
  return kind;
}

const NewCopyDialogKind& NewConfigKind() {
  static const NewCopyDialogKind kind{&ConfigTableLayout,
                                      QStringLiteral("newconf"),
                                      QStringLiteral("New / Copy Configuration"),
                                      QStringLiteral("View definition"),
                                      EditorState.CurrentConfigName,
                                      &OpenConfigOn,
                                      true};
  return kind;
}

NewCopyDialog::NewCopyDialog(const NewCopyDialogKind& kind, QWidget* parent) : QWidget(parent), kind_(kind) {
  setObjectName(kind.window);
  setWindowTitle(kind.caption);
  setAttribute(Qt::WA_DeleteOnClose);

  Label1 = MakeLabel(this, "Label1", QStringLiteral("New definition"));
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Command1 = MakeButton(this, "Command1", QStringLiteral("Add New"));
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  frame->setFrameShape(QFrame::StyledPanel);
  DBCombo1 = MakeListCombo(frame, "DBCombo1");
  DBCombo2 = MakeListCombo(frame, "DBCombo2");
  Command2 = MakeButton(frame, "Command2", QStringLiteral("Copy"));
  Command3 = MakeButton(frame, "Command3", kind.viewCaption);
  for (QComboBox* box : {DBCombo1, DBCombo2}) box->setMinimumContentsLength(30);

  auto* create = new QGridLayout;
  create->addWidget(Label1, 0, 0);
  create->addWidget(Text1, 1, 0);
  create->addWidget(Command1, 1, 1);
  auto* copy = new QGridLayout(frame);
  copy->setVerticalSpacing(2);
  copy->addWidget(DBCombo1, 0, 0);
  copy->addWidget(new CopyArrow(frame, "Line7", QColor(128, 255, 128)), 1, 0);
  copy->addWidget(Command2, 2, 0, Qt::AlignHCenter);
  copy->addWidget(new CopyArrow(frame, "Line1", Qt::red), 3, 0);
  copy->addWidget(DBCombo2, 4, 0);
  copy->addWidget(Command3, 4, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(create);
  layout->addWidget(frame);
  // The tab order follows the layout from top to bottom: entry, Add, source, destination, Copy,
  // view.
  setTabOrder(Text1, Command1);
  setTabOrder(Command1, DBCombo1);
  setTabOrder(DBCombo1, DBCombo2);
  setTabOrder(DBCombo2, Command2);
  setTabOrder(Command2, Command3);

  connect(Command1, &QPushButton::clicked, this, &NewCopyDialog::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &NewCopyDialog::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &NewCopyDialog::Command3_Click);
  Text1->installEventFilter(new NameKeyLimit(Text1, [this] { return Text1->text(); }, kTypedNameLimit, true));
  // Picking or confirming a name makes its row current; typed characters are dropped.
  const QString field = kind.table().nameField;
  new ListComboEvents(DBCombo1, [this] { return HasRows(Data3); },
                      [this, field] { FindRow(Data3, field, DBCombo1->currentText()); });
  new ListComboEvents(DBCombo2, [this] { return HasRows(Data2); },
                      [this, field] { FindRow(Data2, field, DBCombo2->currentText()); });
  // Deleted first in the destructor, so a deactivation during teardown no longer reaches
  // Form_Deactivate.
  activation_ = new WindowActivation(this, [this] { Form_Activate(); }, [this] { Form_Deactivate(); });

  // Without the database both recordsets stay closed and both lists empty.
  if (database_.Open(MainDatabasePath())) {
    ReadSources();
    ReadDestinations();
  }
  Text1->setFocus();
  adjustSize();
  Refresh();
}

// The rows go before the window's controls: the window must no longer hear of its deactivation.
NewCopyDialog::~NewCopyDialog() { delete activation_; }

void NewCopyDialog::ReadSources() {
  if (ReopenOnName(database_, kind_.table(), Data3, QString())) FillList(DBCombo1, Data3, kind_.table().nameField);
}

void NewCopyDialog::ReadDestinations() {
  if (ReopenOnName(database_, kind_.table(), Data2, QString())) FillList(DBCombo2, Data2, kind_.table().nameField);
}

void NewCopyDialog::Refresh() {
  // Nothing changes unless both recordsets have a current row, so one empty table leaves both
  // texts as they are.
  if (!HasRows(Data2) || !HasRows(Data3) || Data2.Position() < 0 || Data3.Position() < 0) return;
  ShowText(DBCombo1, Data3.Field(kind_.table().nameField).toString());
  ShowText(DBCombo2, Data2.Field(kind_.table().nameField).toString());
}

void NewCopyDialog::Command1_Click() {
  const NamedTableLayout& table = kind_.table();
  // For example, "  Cal 1 " becomes "Cal 1". That is the name shown in the messages and looked up
  // afterwards.
  const QString name = TrimBlanks(Text1->text());
  switch (AddNamedRow(database_, table, name)) {
    case AddRowOutcome::EmptyName:
      return;
    case AddRowOutcome::Exists:
      // The destination becomes that row; the message comes last, as the window may be closed
      // while it is open.
      FindRow(Data2, table.nameField, name);
      platform::MsgBox(QStringLiteral("Configuration exist ( ") + name + QStringLiteral(" )"),
                       platform::MsgBoxButtons::Ok, kAddTitle);
      return;
    case AddRowOutcome::Failed:
      platform::MsgBox(QStringLiteral("Not added ( ") + name + QStringLiteral(" )"), platform::MsgBoxButtons::Ok,
                       kAddTitle);
      return;
    case AddRowOutcome::Added:
      break;
  }
  // Both lists are reread so the new row appears in each; then the destination becomes the new
  // row.
  ReadSources();
  ReadDestinations();
  if (FindRow(Data2, table.nameField, name)) ShowText(DBCombo2, Data2.Field(table.nameField).toString());
  // The name is taken from the list text, so it is empty when the new row was not found; then no
  // editor opens and nothing is refreshed.
  kind_.currentName = DBCombo2->currentText();
  if (kind_.currentName.isEmpty()) return;
  if (kind_.addOpensEditor) {
    kind_.openEditor(kind_.currentName);
  } else {
    // When the kind does not open an editor, the destination row is found again by the stored name
    // and both lists are repainted.
    FindRow(Data2, table.nameField, TrimBlanks(kind_.currentName));
    Refresh();
  }
}

bool NewCopyDialog::Exists(const QString& name) {
  platform::Recordset rows;
  return FindNamedRow(database_, kind_.table(), name, rows);
}

void NewCopyDialog::Command2_Click() {
  if (!HasRows(Data2) || !HasRows(Data3)) return;
  // The rows the two lists show now; the source is read afresh from the table.
  const QString from = DBCombo1->currentText();
  const QString to = DBCombo2->currentText();
  if (!Exists(from) || !Exists(to)) return;
  // CopyNamedRow finds both rows again inside its own transaction. The lists are not reread, since
  // only copied fields change, never names.
  if (!CopyNamedRow(database_, kind_.table(), from, to))
    platform::MsgBox(QStringLiteral("Nothing copied ( ") + from + QStringLiteral(" -> ") + to + QStringLiteral(" )"),
                     platform::MsgBoxButtons::Ok, QStringLiteral("Copy"));
}

void NewCopyDialog::Command3_Click() {
  // Stored trimmed; for both kinds the editor opener opens nothing when the name is empty.
  kind_.currentName = TrimBlanks(DBCombo2->currentText());
  kind_.openEditor(kind_.currentName);
}

void NewCopyDialog::Form_Activate() {
  // The source list reads the table anew and keeps the source shown when it still exists.
  const QString source = DBCombo1->currentText();
  ReadSources();
  FindRow(Data3, kind_.table().nameField, source);
  // The destination list is not reread here; only its row is found again by the stored name.
  if (!kind_.currentName.isEmpty()) FindRow(Data2, kind_.table().nameField, TrimBlanks(kind_.currentName));
  Refresh();
}

// Stores the destination's name, trimmed, so the next activation or an editor can return to it.
void NewCopyDialog::Form_Deactivate() { kind_.currentName = TrimBlanks(DBCombo2->currentText()); }

void NewCopyDialog::closeEvent(QCloseEvent* event) {
  // A close stores the destination name just as a deactivation does.
  Form_Deactivate();
  QWidget::closeEvent(event);
}
