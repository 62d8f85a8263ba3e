#include "platform/serial/serial_port.h"

namespace platform {

// Placeholder until the termios port lands.
std::unique_ptr<SerialPort> CreateTermiosSerialPort() { return nullptr; }

}  // namespace platform
