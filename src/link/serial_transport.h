#pragma once
#include <QString>
#include <cstdint>
#include <functional>

namespace platform {
class SerialPort;
}

// The conversation with the analyzer: commands sent character by character against the unit's
// echo, the "RD" handshake of set commands, reply lines, byte waits and the one error report.
// The caller puts the command in LinkState.CommandLine and reads LinkState.ReplyLine,
// LinkState.LinkError (1 = failed and reported) and the other LinkState fields afterwards.

// Longest reply line taken from the unit; a longer run of bytes without a carriage return
// fails like a reply that does not arrive.
inline constexpr int kMaxReplyLength = 255;

// The port of the link (LinkState.Comm1), created on first use; it may still be closed.
platform::SerialPort& LinkPort();

// Sends CommandLine with the echo check; reads no reply.
void SendEchoed();
// Sends CommandLine with the echo check and requires the reply "RD"; up to three sends.
void SendCommand();
// When online: sends CommandLine with the echo check and reads the reply line into ReplyLine.
void QueryUnit();
// Reads one reply line into ReplyLine. While a set command is being retried (RdAttempt not 0)
// a reply that does not come in time ends it silently.
void ReadReply();

// Byte wait: notes WaitStart and waits until at least `count` received bytes are waiting.
// False when more than SerialTimeout seconds passed first. Lets no window events run.
// `expected`: the bytes the caller is about to take in a row (a block of known size), so that
// the wait lets them gather instead of waking for every burst of the line; the limit stays
// per call.
bool WaitSerialBytes(int count = 1, int expected = 0);
// The Cancel of the automatic port search, for the lifetime of this object: while the search
// runs (LinkState.AutosearchActive 1) the byte wait lets window events run and asks `cancelled`
// after each look at them; once it answers true the wait fails at once.
class SearchWaitCancel {
 public:
  explicit SearchWaitCancel(std::function<bool()> cancelled);
  ~SearchWaitCancel();
  SearchWaitCancel(const SearchWaitCancel&) = delete;
  SearchWaitCancel& operator=(const SearchWaitCancel&) = delete;
};
// Takes one received byte into SerialInBuf / SerialInBytes and returns it as a one-character
// text (empty when nothing was waiting) or as its value (0 when nothing was waiting). Neither
// waits: call after a byte wait succeeded.
QString ReadSerialChar();
uint8_t ReadSerialByte();
// Writes one character (its code as one byte).
void WriteSerialChar(QChar c);
// Writes `c` into emptied input and takes one byte as its echo (both shown in the transmission
// monitor): true when the echo came in time and is `c`.
bool SendCharEchoed(QChar c);
// Sends CommandLine character by character, a character whose echo is missing or wrong sent
// again alone, at most `sends` times in all. False (nothing reported) when one never echoed.
bool SendEachCharEchoed(int sends);
// Discards the received bytes (and anything not yet sent).
void DiscardSerialInput();
// The port exists and is open.
bool ComPortIsOpen();

// Shows LinkErrorText once under "Serial - Error" and takes the link offline. Silent while
// LinkError is latched; during the automatic port search it latches and goes offline without
// showing anything.
void ReportSerialError();
// (Re)opens the port ComPort at BaudRate; reports " Can not open com. port" on failure.
void OpenComPort();
