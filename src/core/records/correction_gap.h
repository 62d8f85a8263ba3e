#pragma once
#include <QString>
#include <QStringList>

// The loss/gain corrections a trace went without: the components (each once, in device order)
// whose points could not be read because another program held the main database, and why. No
// components: corrected as configured.
struct CorrectionGap {
  QStringList components;
  QString reason;
};
