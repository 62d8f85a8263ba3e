#include "print/notesfrm.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include "core/fixed_text.h"
#include "core/records/records.h"
#include "core/twips.h"
#include "core/widgets/control_events.h"
#include "core/widgets/make_widgets.h"
#include "platform/ui/prompts.h"
#include "print/typing_limit.h"
#include "storage/notes_file.h"

QString NotesForBox(const QString& stored) {
  QString text = TrimRight(stored);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

QString NotesForStore(const QString& box) {
  QString text = box;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text;
}

notesfrm::notesfrm(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("notesfrm"));
  setWindowTitle(QStringLiteral("Notes"));
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(TwipsToPixels(6615), TwipsToPixels(3180));

  Text1 = new QPlainTextEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setGeometry(TwipsRect(0, 60, 6555, 2715));
  Text1->setLineWrapMode(QPlainTextEdit::NoWrap);  // lines break only where Enter was pressed
  Text1->setTabChangesFocus(true);
  Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: black; }"));
  Command1 = MakeButton(this, "Command1", QStringLiteral("&Clear"));
  Command1->setGeometry(TwipsRect(60, 2820, 795, 315));
  Command3 = MakeButton(this, "Command3", QStringLiteral("&OK"));
  Command3->setGeometry(TwipsRect(4860, 2820, 915, 315));
  Command2 = MakeButton(this, "Command2", QStringLiteral("E&xit"));
  Command2->setGeometry(TwipsRect(6000, 2820, 555, 315));
  setTabOrder(Text1, Command1);
  setTabOrder(Command1, Command2);
  setTabOrder(Command2, Command3);

  // A line break counts as the two characters it is kept as.
  new TypingLimit(Text1, [this] { return NotesForStore(TrimRight(Text1->toPlainText())).size(); },
                  TraceStore.Notes.Width, 2);
  connect(Command1, &QPushButton::clicked, this, &notesfrm::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &notesfrm::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &notesfrm::Command3_Click);

  Text1->setPlainText(NotesForBox(TraceStore.Notes.Padded()));
  Text1->setFocus();
}

void notesfrm::Command1_Click() {
  TraceStore.Notes = QString();
  Text1->setPlainText(NotesForBox(TraceStore.Notes.Padded()));
}

void notesfrm::Command2_Click() { UnloadForm(this); }

void notesfrm::Command3_Click() {
  TraceStore.Notes = NotesForStore(Text1->toPlainText());
  if (TraceStore.FileMode != kFileModeLive) {
    const QString problem = WriteNotesToFile();
    if (!problem.isEmpty()) {
      // The window stays open with the text, so that the notes can be written again once the
      // message is answered; until then OK is greyed: a press then would write and say it again,
      // a second message over the first.
      const QPointer<QPushButton> ok(Command3);
      ok->setEnabled(false);
      platform::MsgBox(problem, platform::MsgBoxButtons::Ok, QStringLiteral("Notes"));
      if (ok) ok->setEnabled(true);
      return;
    }
  }
  UnloadForm(this);
}
