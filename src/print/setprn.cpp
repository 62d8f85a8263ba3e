#include "print/setprn.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "core/fixed_text.h"
#include "core/records/records.h"
#include "core/twips.h"
#include "core/widgets/control_events.h"
#include "core/widgets/make_widgets.h"
#include "core/widgets/uncover_watch.h"
#include "core/window_registry.h"
#include "print/page_renderer.h"
#include "print/typing_limit.h"

namespace {

// Typing stops one character past this length of the headline (not counting trailing blanks).
constexpr int kHeadlineTypingLength = 60;

}  // namespace

setprn::setprn(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("setprn"));
  setWindowTitle(QStringLiteral("Printer settings"));
  setAttribute(Qt::WA_DeleteOnClose);
  uncover_ = new UncoverWatch(this);
  setFixedSize(TwipsToPixels(5370), TwipsToPixels(1155));
  move(0, 0);

  PrintOptionsRecord& o = PrintOptions;
  Label1 = MakeLabel(this, "Label1", QStringLiteral("Headline"));
  Label1->setGeometry(TwipsRect(60, 60, 4155, 255));
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setStyleSheet(QStringLiteral("QLineEdit { background: yellow; color: black; }"));
  Text1->setGeometry(TwipsRect(60, 300, 4155, 285));
  Check1 = Option("Check1", QStringLiteral("Print Cursor"), o.PrintCursor, true, 60, 630, 1335, 195);
  Check5 = Option("Check5", QStringLiteral("Date"), o.PrintDate, true, 1755, 660, 1215, 225);
  Check7 = Option("Check7", QStringLiteral("Color"), o.PrintColor, true, 3060, 660, 735, 195);
  Check6 = Option("Check6", QStringLiteral("Notes"), o.PrintNotes, false, 1755, 900, 1185, 210);
  Check2 = Option("Check2", QStringLiteral("Vertical"), o.PrintVertical, true, 3060, 900, 1095, 195);
  Command1 = MakeButton(this, "Command1", QStringLiteral("&Print"));
  Command1->setGeometry(TwipsRect(4335, 45, 960, 570));
  Command2 = MakeButton(this, "Command2", QStringLiteral("&Cancel"));
  Command2->setGeometry(TwipsRect(4335, 855, 960, 255));

  QWidget* order[] = {Command1, Command2, Text1, Check5, Check6, Check7, Check1, Check2};
  for (size_t k = 1; k < std::size(order); ++k) setTabOrder(order[k - 1], order[k]);

  Text1->installEventFilter(this);
  new TypingLimit(Text1, [this] { return TrimRight(Text1->text()).size(); }, kHeadlineTypingLength + 1, 0);
  connect(Command1, &QPushButton::clicked, this, &setprn::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &setprn::Command2_Click);
  Command1->setFocus();
}

// The preview goes with the settings window, however that is closed (a child window's close
// box closes the window inside it too).
void setprn::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (event->isAccepted()) UnloadWindow(QStringLiteral("printe"));
}

QCheckBox* setprn::Option(const char* name, const QString& caption, uint8_t& option, bool repaint, int left,
                          int top, int width, int height) {
  auto* box = new QCheckBox(caption, this);
  box->setObjectName(QString::fromLatin1(name));
  // The check mark and caption need their own size, which some of the narrow cells lack.
  const QSize need = box->sizeHint();
  box->setGeometry(TwipsRect(left, top, std::max(width, PixelsToTwips(need.width())),
                             std::max(height, PixelsToTwips(need.height()))));
  // Only the user's action is a change: the paint step sets the boxes without a click.
  connect(box, &QCheckBox::clicked, this, [this, box, &option, repaint] {
    option = box->isChecked() ? 1 : 0;
    if (repaint || PrintOptions.PrintVertical == 1) Form_Paint();
  });
  return box;
}

void setprn::Form_Paint() {
  const PrintOptionsRecord& o = PrintOptions;
  // Unchanged controls are left alone, so that the step itself causes no further paint.
  if (const QString headline = TraceStore.Headline.TrimmedRight(); Text1->text() != headline) Text1->setText(headline);
  Check6->setChecked(o.PrintNotes == 1);
  Check5->setChecked(o.PrintDate == 1);
  Check7->setChecked(o.PrintColor == 1);
  Check1->setChecked(o.PrintCursor == 1);
  Check2->setChecked(o.PrintVertical == 1);
  DrawPreviewPage();
}

void setprn::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // Uncovered after the preview was closed alone: the paint step brings the preview back. The
  // repaint of the window's activation uncovers nothing by itself.
  const bool uncovered = uncover_->Uncovers(event->region());
  if (!uncovered || PrintOptions.PreviewOpen == 1 || paintPending_) return;
  paintPending_ = true;
  QTimer::singleShot(0, this, [this] {
    paintPending_ = false;
    if (PrintOptions.PreviewOpen == 0 && isVisible()) Form_Paint();
  });
}

void setprn::TakeHeadline() { TraceStore.Headline = TrimRight(Text1->text()); }

bool setprn::eventFilter(QObject* watched, QEvent* event) {
  if (watched != Text1) return false;
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      TakeHeadline();
      Form_Paint();
      return true;
    }
  } else if (event->type() == QEvent::FocusOut) {
    // A headline typed without Enter is stored before "&Print" prints; only a change redraws.
    const QString before = TraceStore.Headline.Padded();
    TakeHeadline();
    // The redraw can say that the file on display cannot be read.
    if (TraceStore.Headline.Padded() != before) return GoneAfter(Text1, [this] { Form_Paint(); });
  }
  return false;
}

void setprn::Command1_Click() {
  // A shortcut clicks without taking the focus from the headline box: store what it holds.
  TakeHeadline();
  const QPointer<setprn> self(this);
  // A failed print has said so; the windows stay open to try again.
  if (!PrintPage(PrintRequest::Interactive) || !self) return;
  Close();
}

void setprn::Command2_Click() { Close(); }

void setprn::Close() {
  UnloadWindow(QStringLiteral("printe"));
  UnloadForm(this);
}
