#pragma once
#include <cstdint>

// The "Printer settings" choices and the state of the page renderer.
struct PrintOptionsRecord {
  uint8_t PrintVertical = 0;  // 1 portrait, 0 landscape
  uint8_t PrintNotes = 0;
  uint8_t PrintDate = 1;      // trace times and the print date on the page
  uint8_t PrintColor = 1;     // 0: the whole page in black
  uint8_t PrintCursor = 0;
  uint8_t PrintBusy = 0;      // a page run is under way
  uint8_t PreviewOpen = 0;    // the print preview window exists
  uint8_t LimitNameDrawn = 0; // the limit line being drawn has its name label
};

extern PrintOptionsRecord PrintOptions;
