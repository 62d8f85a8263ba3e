/*
 * Gathers every byte a serial port delivers before a deadline on the installed clock; Exchange
 * writes the text first and then gathers.
 */
#include "line.h"

std::string Collect(platform::SerialPort& port, double seconds) {
  platform::Clock& clock = platform::CurrentClock();
  const double end = clock.MonotonicSeconds() + seconds;
  std::string got;
  for (;;) {
    while (port.BytesWaiting() > 0) got += static_cast<char>(port.ReadByte());
    const double left = end - clock.MonotonicSeconds();
    // Ends once the deadline has passed or a wait returns without data.
    if (left <= 0 || !port.WaitForData(left)) break;
  }
  return got;
}

std::string Exchange(platform::SerialPort& port, const std::string& text, double seconds) {
  port.Write(text);
  return Collect(port, seconds);
}
