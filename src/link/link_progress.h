#pragma once
#include <QString>

class QProgressDialog;

// The common form of the link's progress windows: named, titled, 0 to `maximum`, shown at once
// when asked and left open at the end (the caller hides it).
void ConfigureLinkProgress(QProgressDialog& dialog, const char* name, const QString& title, int maximum);
