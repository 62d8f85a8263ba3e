/*
 * Builds a window that adds rows by a typed name, copies from a source row into a destination row
 * and opens an editor on the destination; NewCopyRows supplies the queries, lookups and texts.
 * Data3 fills the source list and Data2 the destination list, both read through StoredLists at
 * construction and again when it says so. Refresh shows each record set's current row in its list.
 * The destination's name goes into the shared currentName on deactivation and close, and
 * activation moves Data2 back to it.
 */
#include "core/widgets/new_copy_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/blanks.h"
#include "core/records/name_width.h"
#include "core/refusals.h"
#include "core/widgets/control_events.h"
#include "core/widgets/copy_arrow.h"
#include "core/widgets/make_widgets.h"
#include "core/widgets/panel_controls.h"
#include "core/widgets/window_activation.h"
#include "platform/ui/prompts.h"

namespace {

// A closed record set, or one with no rows, counts as empty.
bool HasRows(const platform::Recordset& rows) { return rows.IsOpen() && rows.RecordCount() > 0; }

// Title of every message Add New shows; Copy's messages go under "Copy" instead.
const QString kAddTitle = QStringLiteral("Add new");

}  // namespace

NewCopyWindow::NewCopyWindow(const NewCopyRows& rows, QWidget* parent)
    : QWidget(parent),
      rows_(rows),
      lists_(database_, [this](QString* error) { return ReadSources(error) && ReadDestinations(error); }) {
  setObjectName(rows.window);
  setWindowTitle(rows.caption);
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
  Command3 = MakeButton(frame, "Command3", rows.viewCaption);
  for (QComboBox* box : {DBCombo1, DBCombo2}) box->setMinimumContentsLength(30);

  auto* create = new QGridLayout;
  create->addWidget(Label1, 0, 0);
  create->addWidget(Text1, 1, 0);
  create->addWidget(Command1, 1, 1);
  // One column stacks source, green arrow, Copy, red arrow and destination, so the arrows show the
  // copy flowing down; View sits beside the destination.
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
  setTabOrder(Text1, Command1);
  setTabOrder(Command1, DBCombo1);
  setTabOrder(DBCombo1, DBCombo2);
  setTabOrder(DBCombo2, Command2);
  setTabOrder(Command2, Command3);

  connect(Command1, &QPushButton::clicked, this, &NewCopyWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &NewCopyWindow::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &NewCopyWindow::Command3_Click);
  // The filter is parented to Text1, so it goes with the box. Pastes pass, so a pasted name longer
  // than kNameWidth reaches Add New, which refuses it with a message.
  Text1->installEventFilter(new NameKeyLimit(Text1, [this] { return Text1->text(); }, kNameWidth, true));
  // Picking or confirming a name makes its row current; typed characters are dropped.
  new ListComboEvents(DBCombo1, [this] { return HasRows(Data3); },
                      [this] { rows_.Find(Data3, DBCombo1->currentText()); });
  new ListComboEvents(DBCombo2, [this] { return HasRows(Data2); },
                      [this] { rows_.Find(Data2, DBCombo2->currentText()); });
  // The rows shown are the names both lists show: Copy and View work on them.
  activation_ = new WindowActivation(this, [this] { Form_Activate(); }, [this] { Form_Deactivate(); },
                                     [this] { return QStringList{DBCombo1->currentText(), DBCombo2->currentText()}; });

  // Refresh after this shows nothing unless both record sets came back with a current row.
  lists_.Read();
  Text1->setFocus();
  adjustSize();
  Refresh();
}

// The rows go before the window's controls: the window must no longer hear of its deactivation.
NewCopyWindow::~NewCopyWindow() { delete activation_; }

bool NewCopyWindow::ReadSources(QString* error) {
  return ReadListRows(
      database_, Data3, [this](platform::Recordset& rows) { return rows_.OpenSources(database_, rows); }, DBCombo1,
      rows_.NameField(), error);
}

bool NewCopyWindow::ReadDestinations(QString* error) {
  return ReadListRows(
      database_, Data2, [this](platform::Recordset& rows) { return rows_.OpenDestinations(database_, rows); },
      DBCombo2, rows_.NameField(), error);
}

void NewCopyWindow::Refresh() {
  // Neither list is updated unless both have a current row, so a source is never shown without its
  // destination.
  if (!HasRows(Data2) || !HasRows(Data3) || Data2.Position() < 0 || Data3.Position() < 0) return;
  ShowText(DBCombo1, Data3.Field(rows_.NameField()).toString());
  ShowText(DBCombo2, Data2.Field(rows_.NameField()).toString());
}

void NewCopyWindow::Command1_Click() {
  // A box of blanks only counts as nothing typed, and Add New then does nothing and says nothing.
  const QString typed = TrimBlanks(Text1->text());
  if (typed.isEmpty()) return;
  // A name longer than the field is refused before the database is asked. Lists not read yet
  // are read first; while the file still cannot be read, the refusal says why.
  const QString notAdded = rows_.notAddedText + typed + QStringLiteral(" )");
  QString refusal;
  // The trimmed length is tested, as the key limit tests it: kNameWidth characters with blanks
  // around them pass.
  if (typed.size() > kNameWidth)
    refusal = RefusedText(notAdded, QStringLiteral("name longer than %1 characters").arg(kNameWidth));
  else if (lists_.Read() == ListsRead::Not)
    refusal = lists_.Refused(notAdded);
  if (!refusal.isEmpty()) {
    platform::MsgBox(refusal, platform::MsgBoxButtons::Ok, kAddTitle);
    return;
  }
  // Add gets the untrimmed text and returns, in out.name, the name as it looked it up.
  const NewRowOutcome out = rows_.Add(database_, Text1->text());
  switch (out.result) {
    case NewRowOutcome::Result::Nothing:
      return;
    case NewRowOutcome::Result::Exists:
      // The destination becomes that row; the message comes last, as the window may be closed
      // while it is open.
      rows_.Find(Data2, out.name);
      platform::MsgBox(rows_.existsText + out.name + QStringLiteral(" )"), platform::MsgBoxButtons::Ok, kAddTitle);
      return;
    case NewRowOutcome::Result::Failed:
      platform::MsgBox(RefusedText(rows_.notAddedText + out.name + QStringLiteral(" )"), out.error),
                       platform::MsgBoxButtons::Ok, kAddTitle);
      return;
    case NewRowOutcome::Result::Added:
      break;
  }
  // Both lists are read again so that the new row appears in each before the destination moves to
  // it.
  ReadSources();
  ReadDestinations();
  // When Find misses, DBCombo2 keeps the text the reread left in it, and currentName takes that
  // text either way.
  if (rows_.Find(Data2, out.name)) ShowText(DBCombo2, Data2.Field(rows_.NameField()).toString());
  rows_.currentName = DBCombo2->currentText();
  // An empty destination text leaves no row to hand on, so no editor opens and no row moves.
  if (rows_.currentName.isEmpty()) return;
  if (rows_.addOpensEditor) {
    rows_.OpenEditor(rows_.currentName);
  } else {
    // currentName keeps the untrimmed text, but the lookup uses it trimmed.
    rows_.Find(Data2, TrimBlanks(rows_.currentName));
    Refresh();
  }
}

void NewCopyWindow::Command2_Click() {
  // Returns at once when ReadBeforeChoice says the lists are not ready. The refresh callback lets
  // it show rows it reads then.
  if (!lists_.ReadBeforeChoice(QStringLiteral("Nothing copied"), rows_.caption, [this] { Refresh(); })) return;
  // The rows the lists were last moved to.
  if (!HasRows(Data2) || !HasRows(Data3)) return;
  // Copy gets both record sets at their current rows, which move only on picking, confirming,
  // activation and Add New.
  const QString message =
      rows_.Copy(database_, Data3, DBCombo1->currentText(), Data2, DBCombo2->currentText());
  if (!message.isEmpty()) platform::MsgBox(message, platform::MsgBoxButtons::Ok, QStringLiteral("Copy"));
}

void NewCopyWindow::Command3_Click() {
  if (!lists_.ReadBeforeChoice(QStringLiteral("Nothing to view"), rows_.caption, [this] { Refresh(); })) return;
  // The trimmed name is kept in currentName, so the next activation moves the destination to it.
  rows_.currentName = TrimBlanks(DBCombo2->currentText());
  rows_.OpenEditor(rows_.currentName);
}

void NewCopyWindow::Form_Activate() {
  // Taken before Activate, which can reread the lists and change what DBCombo1 shows.
  const QString source = DBCombo1->currentText();
  const ListsRead lists = lists_.Activate(rows_.caption);
  if (lists == ListsRead::Not) return;
  // On Before, only the sources are read again here; Data2 is not reread.
  if (lists == ListsRead::Before) ReadSources();
  // Moves the source back to the name it showed before activation. Without the flag it stays where
  // any reread left it.
  if (rows_.keepsSourceOnActivate) rows_.Find(Data3, source);
  if (!rows_.currentName.isEmpty()) rows_.Find(Data2, TrimBlanks(rows_.currentName));
  Refresh();
}

// Trimmed, so the name handed on matches how activation and the editor look it up.
void NewCopyWindow::Form_Deactivate() { rows_.currentName = TrimBlanks(DBCombo2->currentText()); }

void NewCopyWindow::closeEvent(QCloseEvent* event) {
  // The destination is stored first, so that Closed, called after the base handling, finds it
  // already handed over.
  Form_Deactivate();
  QWidget::closeEvent(event);
  rows_.Closed();
}
