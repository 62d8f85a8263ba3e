#include "mainwindow/pending_services.h"

namespace pending {

void PrintPage() {}
void SteppedRunTick() {}

}  // namespace pending
