/*
 * NewCopyWindow is a New/Copy window driven by a NewCopyKind descriptor. On construction it opens
 * the main database, fills the source list (Data3, every head row) and the destination list
 * (Data2, the kind's destination rows). Add New creates a definition, rereads both lists, moves
 * the destination onto it and opens the editor. Copy adds the source's missing points to the
 * destination by definition number. View opens the editor on the shown destination name.
 * kind_.currentName is shared with the editor: activation moves the destination to it, and
 * deactivation or closing saves the shown destination into it.
 */
#include "limits/new_copy_window.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/records/records.h"
#include "core/widgets/make_widgets.h"
#include "limits/definition_editor.h"
#include "limits/window_activation.h"
#include "mainwindow/mdi.h"
#include "mainwindow/panels/panel_controls.h"
#include "mainwindow/window_registry.h"
#include "platform/ui/prompts.h"
#include "storage/blanks.h"
#include "storage/control_events.h"
#include "storage/main_database.h"

namespace {

// A closed recordset counts as having no rows.
bool HasRows(const platform::Recordset& rows) { return rows.IsOpen() && rows.RecordCount() > 0; }

}  // namespace

// Each descriptor is a function-local static built on the first call. Windows keep only a
// reference to it, so it must live as long as they do.
const NewCopyKind& NewLimitKind() {
  static const NewCopyKind kind{limits::LimitTables(),
                                QStringLiteral("newlim"),
                                QStringLiteral("New / Copy Limitdefinition"),
                                QStringLiteral("View limitdefinition"),
                                QStringLiteral("Limitdefinition exist ( "),
                                QStringLiteral("Limitdef"),
                                limits::HeadsInStoredOrder(limits::LimitTables()),
                                EditorState.CurrentLimitName,
                                true};
  return kind;
}

const NewCopyKind& NewLosKind() {
  static const NewCopyKind kind{limits::LosTables(),
                                QStringLiteral("newlos"),
                                QStringLiteral("New / Copy Loss/Gain Components"),
                                QStringLiteral("View definition"),
                                QStringLiteral("losdefinition exist ( "),
                                QStringLiteral("losdef"),
                                limits::NumberedHeadsByName(limits::LosTables()),
                                EditorState.CurrentLosName,
                                false};
  return kind;
}

void OpenEditorOn(const QString& window, const QString& name) {
  // An empty name, or a window that does not load as a DefinitionEditor, opens nothing.
  if (name.isEmpty()) return;
  if (auto* editor = qobject_cast<DefinitionEditor*>(LoadWindow(window))) editor->ShowDefinition(name);
}

NewCopyWindow::NewCopyWindow(const NewCopyKind& kind, QWidget* parent) : QWidget(parent), kind_(kind) {
  setObjectName(kind.window);
  setWindowTitle(kind.caption);
  // The window deletes itself on close, so kind_ must outlive it; the static descriptors do.
  setAttribute(Qt::WA_DeleteOnClose);

  Label1 = MakeLabel(this, "Label1", QStringLiteral("New definition"));
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Command1 = MakeButton(this, "Command1", QStringLiteral("Add New"));
  DBCombo1 = MakeListCombo(this, "DBCombo1");
  DBCombo2 = MakeListCombo(this, "DBCombo2");
  Command2 = MakeButton(this, "Command2", QStringLiteral("Copy"));
  Command3 = MakeButton(this, "Command3", kind.viewCaption);
  // Both lists keep room for at least 28 characters.
  for (QComboBox* box : {DBCombo1, DBCombo2}) box->setMinimumContentsLength(28);

  auto* create = new QGridLayout;
  create->addWidget(Label1, 0, 0);
  create->addWidget(Text1, 1, 0);
  create->addWidget(Command1, 1, 1);
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  frame->setFrameShape(QFrame::StyledPanel);
  auto* copy = new QGridLayout(frame);
  copy->addWidget(MakeLabel(frame, nullptr, QStringLiteral("from")), 0, 0);
  copy->addWidget(DBCombo1, 0, 1);
  copy->addWidget(Command2, 0, 2);
  copy->addWidget(MakeLabel(frame, nullptr, QStringLiteral("to")), 1, 0);
  copy->addWidget(DBCombo2, 1, 1);
  copy->addWidget(Command3, 1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(create);
  layout->addWidget(frame);

  connect(Command1, &QPushButton::clicked, this, &NewCopyWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &NewCopyWindow::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &NewCopyWindow::Command3_Click);
  Text1->installEventFilter(new NameKeyLimit(Text1, [this] { return Text1->text(); }, limits::kNameKeyLimit, true));
  // Picking or naming an entry moves the list's source to it; typed characters are dropped.
  new ListComboEvents(DBCombo1, [this] { return HasRows(Data3); },
                      [this] { limits::FindName(Data3, kind_.tables, DBCombo1->currentText()); });
  new ListComboEvents(DBCombo2, [this] { return HasRows(Data2); },
                      [this] { limits::FindName(Data2, kind_.tables, DBCombo2->currentText()); });
  // Activation rereads the sources and follows the shared current name; deactivation stores the
  // shown destination into it.
  new WindowActivation(this, [this] { Form_Activate(); }, [this] { Form_Deactivate(); });

  // Without the database both recordsets stay closed. HasRows is then false, so Refresh, Copy and
  // the list callbacks do nothing.
  if (database_.Open(MainDatabasePath())) {
    ReadSources();
    ReadDestinations();
  }
  adjustSize();
  // Refresh shows names only when both lists have rows.
  Refresh();
}

void NewCopyWindow::ReadSources() {
  // Reopening Data3 picks up definitions added since, and DBCombo1 is refilled with their names.
  if (database_.IsOpen() && Data3.Open(database_, limits::HeadsInStoredOrder(kind_.tables)))
    FillList(DBCombo1, Data3, kind_.tables.name);
}

void NewCopyWindow::ReadDestinations() {
  if (database_.IsOpen() && Data2.Open(database_, kind_.destinations)) FillList(DBCombo2, Data2, kind_.tables.name);
}

void NewCopyWindow::Refresh() {
  // If either list is empty, both combos are left as they are.
  if (!HasRows(Data2) || !HasRows(Data3)) return;
  ShowText(DBCombo1, Data3.Field(kind_.tables.name).toString());
  ShowText(DBCombo2, Data2.Field(kind_.tables.name).toString());
}

void NewCopyWindow::Command1_Click() {
  // The typed text is passed as is. AddDefinition returns the name it used in out.name, and every
  // later step uses that name.
  const limits::AddOutcome out = limits::AddDefinition(database_, kind_.tables, Text1->text());
  switch (out.result) {
    case limits::AddResult::NoName:
    case limits::AddResult::NoCounter:
      return;
    case limits::AddResult::Exists: {
      // The destination goes to the existing definition; the window may close during the message.
      limits::FindName(Data2, kind_.tables, out.name);
      platform::MsgBox(kind_.existsText + out.name + QStringLiteral(" )"), platform::MsgBoxButtons::Ok,
                       QStringLiteral("Add new"));
      return;
    }
    case limits::AddResult::Failed:
      // The message shows the name and then the database's error text.
      platform::MsgBox(QStringLiteral("Definition not added ( ") + out.name + QStringLiteral(" ): ") + out.error,
                       platform::MsgBoxButtons::Ok, QStringLiteral("Add new"));
      return;
    case limits::AddResult::Added:
      break;
  }
  // Both lists are reread so that the new definition is in each before the destination moves to
  // it.
  ReadSources();
  ReadDestinations();
  limits::FindName(Data2, kind_.tables, out.name);
  ShowText(DBCombo2, out.name);
  // The shared current name is set to the new definition before the editor is opened on it.
  kind_.currentName = out.name;
  OpenEditorOn(kind_.editor, out.name);
}

void NewCopyWindow::Command2_Click() {
  // The rows the lists were last moved to.
  if (!HasRows(Data2) || !HasRows(Data3) || Data2.Position() < 0 || Data3.Position() < 0) return;
  // The number field name is passed as a Latin-1 string. A null or non-whole number copies
  // nothing.
  const std::optional<int32_t> destination = WholeField(Data2, kind_.tables.number.toLatin1().constData());
  const std::optional<int32_t> source = WholeField(Data3, kind_.tables.number.toLatin1().constData());
  if (!destination || !source) return;
  QString error;
  // Success shows no message; only a failure reports the error.
  if (!limits::CopyMissingPoints(database_, kind_.tables, *source, *destination, &error))
    platform::MsgBox(QStringLiteral("Nothing copied: ") + error, platform::MsgBoxButtons::Ok, QStringLiteral("Copy"));
}

void NewCopyWindow::Command3_Click() {
  // The shown destination may be text typed into the combo rather than a listed name, so blanks
  // are trimmed before use.
  kind_.currentName = TrimBlanks(DBCombo2->currentText());
  OpenEditorOn(kind_.editor, kind_.currentName);
}

void NewCopyWindow::Form_Activate() {
  ReadSources();
  // Only the source list is reread here. The destination list keeps its rows until Add New rereads
  // them.
  if (!kind_.currentName.isEmpty()) limits::FindName(Data2, kind_.tables, TrimBlanks(kind_.currentName));
  Refresh();
}

// Each loss of activation stores the shown destination, so the shared name holds the last
// destination shown.
void NewCopyWindow::Form_Deactivate() { kind_.currentName = TrimBlanks(DBCombo2->currentText()); }

void NewCopyWindow::closeEvent(QCloseEvent* event) {
  // The shown destination is saved before the window goes away.
  Form_Deactivate();
  QWidget::closeEvent(event);
  // Not while the program is ending: the editor would open as everything closes.
  const MDI* main = MainWindow();
  // When MainWindow returns null, the editor is opened anyway.
  if (kind_.refreshEditorOnClose && !(main && main->Unloading())) OpenWindow(kind_.editor);
}
