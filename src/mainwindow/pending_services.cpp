#include "mainwindow/pending_services.h"

namespace pending {

void PrintPage() {}

}  // namespace pending
