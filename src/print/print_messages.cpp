/*
 * Shows the print's messages as message boxes, and every one except the print error carries the
 * print title.
 */
#include "print/print_messages.h"

#include "core/refusals.h"
#include "platform/ui/prompts.h"

void AskToTurnPaper() {
  platform::MsgBox(QStringLiteral("Ready to print notes? (Turn the paper)"), platform::MsgBoxButtons::Ok, kPrintTitle);
}

void SayPrintError() { platform::MsgBox(QStringLiteral("Print error")); }

void SayLimitLinesNotPrinted(const QString& reason) {
  platform::MsgBox(LimitLinesNotPrintedText(reason), platform::MsgBoxButtons::Ok, kPrintTitle);
}
