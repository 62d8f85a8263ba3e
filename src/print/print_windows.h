#pragma once

// Registers "setprn" (Printer settings), "printe" (Print Preview) and "notesfrm" (Notes) with
// the window registry, and gives the page renderer the preview window's picture.
void RegisterPrintWindows();
