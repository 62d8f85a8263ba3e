/*
 * Runs pending Qt events once, and does nothing before the application object exists.
 */
#include "platform/ui/events.h"

#include <QCoreApplication>

namespace platform {

void DoEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace platform
