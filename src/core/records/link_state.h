#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/serial/serial_port.h"

// The serial link and the connected unit.
struct LinkStateRecord {
  std::unique_ptr<platform::SerialPort> Comm1;  // the port; opened by the link
  int16_t ComPort = 2;                          // 1 to 4
  int32_t BaudRate = 19200;
  uint8_t SerialTimeout = 4;  // seconds
  int16_t Online = 0;         // 1 = connected and front panel locked
  uint8_t UnitFound = 0;
  QString UnitModel;        // "7320" or "7340"
  QString FirmwareVersion;  // written "0.00" in the user's locale, compared as a number
  uint8_t UnitStatus = 0;
  uint8_t Uncal = 0;
  QString CommandLine;
  QString ReplyLine;  // without its carriage return
  QString SerialInBuf;
  QByteArray SerialInBytes;
  // Monotonic clock reading at the start of a serial wait, in seconds.
  double WaitStart = 0;
  uint8_t RdAttempt = 0;
  uint8_t EchoAttempt = 0;
  uint8_t LinkError = 0;  // latched until the next link operation starts
  QString LinkErrorText;
  int16_t AutoFlag = 0;
  uint8_t AutosearchActive = 0;
  uint8_t ReadyWaitActive = 0;
  uint8_t ShowTransmission = 0;
  uint8_t SetupClickCount = 0;
  uint8_t Busy = 0;  // the busy cursor is shown
};

extern LinkStateRecord LinkState;
