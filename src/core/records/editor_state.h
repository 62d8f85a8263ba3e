#pragma once
#include <QString>
#include <cstdint>

// The limit-line and loss/gain editors: the ranges of their graphs, the unit offset and sign of
// the levels they show, and the names that their windows hand to each other.
struct EditorStateRecord {
  // Graph ranges of the limit editor: MHz and stored dB.
  float LimitGraphFreqMin = 0;
  float LimitGraphFreqMax = 0;
  float LimitGraphLevelMin = 0;
  float LimitGraphLevelMax = 0;
  // Graph ranges of the loss/gain editor.
  float LosGraphFreqMin = 0;
  float LosGraphFreqMax = 0;
  float LosGraphLevelMin = 0;
  float LosGraphLevelMax = 0;
  // Whole dB added to a stored limit level to show it in the line's display unit.
  int32_t LimitUnitOffset = 0;
  // +1 for an antenna or a loss component, -1 for a gain component (stored negated).
  int16_t LosSign = 1;
  // The line and the component the editors show when they are activated.
  QString CurrentLimitName;
  QString CurrentLosName;
  // The test and the configuration the test and configuration windows show when activated.
  QString CurrentTestName;
  QString CurrentConfigName;
  // The shown test's reference level (dBmW, without attenuator and unit offset), its unit's
  // offset and its attenuator (dB), for the reference-level entry.
  float TestRefLevel = 0;
  float TestUnitOffset = 0;
  float TestAttenuator = 0;
};

extern EditorStateRecord EditorState;
