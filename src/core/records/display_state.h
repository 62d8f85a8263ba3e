#pragma once
#include <cstdint>

// What the plot shows and how. Cursor positions run from 0 to 1000000 across the plot.
struct DisplayStateRecord {
  float StartFreq = 0;
  float StopFreq = 1000;
  uint8_t LogAxis = 0;
  float LogAxisStart = 0;
  float LogAxisStop = 0;
  float LogAxisDecade = 0;
  uint8_t ViewSample = 1;
  uint8_t ViewAverage = 0;
  uint8_t ViewMaxHold = 0;
  uint8_t ViewB = 0;
  uint8_t ViewAB = 0;
  uint8_t ViewQPeak = 1;
  uint8_t ViewLimitMax = 0;
  uint8_t ViewLimitAve = 0;
  uint8_t Economic = 0;
  uint8_t DecimationFactor = 20;
  uint8_t RedrawRequest = 0;
  uint8_t Drawing = 0;      // a redraw is running
  uint8_t PlotCleared = 1;  // no cursor lines on the plot yet
  int32_t Cursor1X = 100000;
  int32_t Cursor2X = 200000;
  int32_t Cursor1Y = 0;  // LevelCount
  int32_t Cursor2Y = 0;
  int32_t Cursor1XDrawn = 0;
  int32_t Cursor1YDrawn = 0;
  int32_t Cursor2XDrawn = 0;
  int32_t Cursor2YDrawn = 0;
  uint8_t CursorDrag = 0;  // 0 none, 1 cursor 1, 2 cursor 2
  float Cursor1Freq = 0;
  float Cursor1Level = 0;  // display unit
  float PeakPos = 0;
  int16_t PeakLevel = -1000;  // LevelCount; -1000 = none
  uint8_t AmbientHorizontalOn = 0;
  uint8_t AmbientVerticalOn = 0;
  uint8_t AmbientCalcOn = 0;
  int16_t AmbientMargin = 0;  // dB
  uint8_t ViewAmbient = 1;
  uint8_t AutoMode = 0;
  uint8_t MeasurOpen = 0;
  uint8_t DetecOpen = 0;
  uint8_t TrackOpen = 0;
  // 46 '.' or 44 ','; ResetRecords detects it from the user's locale.
  uint8_t DecimalChar = 46;
};

extern DisplayStateRecord DisplayState;
