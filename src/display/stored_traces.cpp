#include "display/render_stages.h"

void DrawStoredTraces() {}
