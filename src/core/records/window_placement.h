#pragma once
#include <cstdint>

// Window states (0 normal, 1 minimised, 2 maximised) and positions in twips, as setting.def keeps them.
struct WindowPlacementRecord {
  int16_t GrafikWindowState = 0;
  int16_t GrafikLeft = 0;
  int16_t GrafikTop = 0;
  int16_t GrafikWidth = 7200;
  int16_t GrafikHeight = 7200;
  int16_t MeasurLeft = 7300;
  int16_t MeasurTop = 0;
  int16_t MeasurWindowState = 0;
  int16_t DetecLeft = 7300;
  int16_t DetecTop = 4500;
  int16_t DetecWindowState = 0;
  int16_t TrackLeft = 5300;
  int16_t TrackTop = 6800;
  int16_t TrackWindowState = 0;
  int16_t EmcLeft = 7000;
  int16_t EmcTop = 0;
  int16_t EmcWindowState = 0;
  uint8_t SettingsSpareByte = 0;
};

extern WindowPlacementRecord WindowPlacement;
