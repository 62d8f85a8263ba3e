/*
 * Keeps one process-wide factory that CreateSerialPort uses while it is set; an empty one falls
 * back to the termios port.
 */
#include "platform/serial/serial_port.h"

namespace platform {

namespace {
SerialPortFactory& Factory() {
  static SerialPortFactory factory;
  return factory;
}
}  // namespace

std::unique_ptr<SerialPort> CreateTermiosSerialPort();

std::unique_ptr<SerialPort> CreateSerialPort() {
  if (Factory()) return Factory()();
  return CreateTermiosSerialPort();
}

void SetSerialPortFactory(SerialPortFactory factory) { Factory() = std::move(factory); }

}  // namespace platform
