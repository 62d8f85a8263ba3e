#pragma once

// One operation per analyzer setting. Set operations send with the "RD" handshake (SendCommand),
// echo operations with the echo check only (SendEchoed), queries with QueryUnit and store the
// reply value only when the query was answered. Each does nothing while offline (a query sends
// nothing then) and nothing when refused by the exchange guard.

void SetCenterFreq();       // "#cf" + CenterFreq "0000.000", clamped to 0..1050 first (also offline)
void ReadCenterFreq();      // "#cf"
void SetSpan();             // "#sp" + Span
void SetZeroSpan();         // "#sp0"
void ReadSpan();            // "#sp"
void SetRefLevel();         // "#rl+" / "#rl" + RefLevel "00.0", then ReadRefLevel
void ReadRefLevel();        // view 0, "#rl", then the view of ReadMode again
void ReadRefLevelDirect();  // "#rl" without a view change
void SetAttenuator();       // "#at" + Attenuator
void ReadAttenuator();      // "#at"
void SetRbw();              // "#bw" + RbwKHz
void SetRbw400();           // "#bw400"
void SetRbw9();             // "#bw9"
void ReadRbw();             // "#bw"
void SetVideoFilter();      // "#vf" + VideoFilter
void ReadVideoFilter();     // "#vf"
void SetDetectorMode();     // "#vm" + ReadMode
void ReadDetectorMode();    // "#vm"
void SetViewMode();         // "#vm" + TraceSlot
void SetMemoryView();       // "#vm0" to "#vm2" for MemoryView 0 to 2
void SetTrackGenLevel();    // "#tl+" / "#tl" + TrackGenLevel "00.0", then ReadTrackGenLevel (not 7320)
void ReadTrackGenLevel();   // "#tl" (not 7320)
void SetTrackGen();         // level, "#tg" + TrackGenOn, level again when on (not 7320)
void ReadTrackGen();        // "#tg" (not 7320)
void SetCalcOn();           // "#dm1", then SetDetectorMode
void SetCalcOff();          // "#dm0"
void ReadCalc();            // "#dm"
void SetDbPerDiv();         // "#db" + DbPerDiv
void ReadDbPerDiv();        // "#db"
void SaveAToB();            // "#sa"
void SaveUnitMemory();      // "#sv" + SettingsMemoryNo
void RecallUnitMemory();    // "#rc" + SettingsMemoryNo
void SendEs0();             // "#es0"
void SendEs1();             // "#es1"
void SendSs1();             // "#ss1", echo only: the unit then delivers a zero-span block
void SendSs2();             // "#ss2", as "#ss1"
void ArmTrigger();          // "#tr" + TriggerLevel "00.0"
void DisarmTrigger();       // "#tr0"; clears TriggerWait also offline
void ReadUncal();           // "#uc" (firmware above 1.38): Uncal and the UNCAL label
