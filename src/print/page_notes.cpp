#include "print/page_steps.h"

// The notes block under a portrait plot and the notes sheet after a landscape one come with the
// notes printing; until then a page carries no notes.
void PageNotes(PageTarget&, platform::Surface&) {}
