#pragma once

class setsingle;

// The triggered single measurement of the toolbox: clears the traces, shows memory B, then
// cycles arm - wait for "RD" - read while "Print after trigger" is ticked, printing after each
// read. A connect or arm that fails, "Stop", closing the toolbox, or a reply other than "RD"
// ends it: the trigger is disarmed, TriggerWait is 0, the busy cursor goes and the toolbox
// shows "Not activ". Holds the link for its whole run, so other exchanges started at its event
// points (panel choices, Auto reads, Autostore) are refused.
void TriggeredSingleMeasurement(setsingle* toolbox);

// How long an empty poll of the trigger wait sleeps on the port before the window events run
// again, in seconds: short enough for a prompt "Stop", long enough to leave the CPU idle.
inline constexpr double kTriggerPollSeconds = 0.02;
