#pragma once
// The line the port benchmarks measure against: the analyzer-emulator daemon as COM2 of a
// program folder, sending its bytes no faster than the line's byte time, and the bytes that
// cross it counted at the program's termios port.
#include <QString>
#include <cstdint>

class QProcess;

// Bytes that crossed the line, both ways.
struct LineBytes {
  int64_t sent = 0;
  int64_t received = 0;
  // The time they take on the line at `baud`, 10 bits a byte.
  double WireSeconds(int baud) const { return static_cast<double>(sent + received) * 10.0 / baud; }
};

// Every serial port the program opens from now on is a termios port that counts its bytes into
// `bytes`; nullptr gives the program its plain ports back.
void CountLineBytes(LineBytes* bytes);

// Starts the daemon as COM2 of `folder` (an RK7340 with carriers at 100 and 433.9 MHz), pacing
// its bytes at `baud`.
bool StartPacedDaemon(QProcess& daemon, const QString& folder, int baud);

// The processor time of this process so far (the daemon is another process), in seconds.
double ProcessCpuSeconds();
