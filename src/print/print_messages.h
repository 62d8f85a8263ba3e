#pragma once
#include <QString>

// The messages of a print, said where the print runs.

// The title of the print's own messages.
inline const QString kPrintTitle = QStringLiteral("Print");

// Before the notes sheet of a landscape print on paper: the user turns the paper, and the print
// waits until the message is closed (it offers no cancel).
void AskToTurnPaper();

// A print the user asked for that could not start or that the printer reported failed: said
// without a title.
void SayPrintError();

// A page the user asked for, printed without the limit lines it shows as they could not be read
// (`reason`).
void SayLimitLinesNotPrinted(const QString& reason);
