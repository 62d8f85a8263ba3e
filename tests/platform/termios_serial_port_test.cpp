#include "platform/serial/termios_serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <ctime>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/program_folder.h"
#include "platform/serial/pty.h"

namespace {

using platform::TermiosSerialPort;

double Now() { return platform::SystemClock().MonotonicSeconds(); }
double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

std::string AllBytes() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  return bytes;
}

// Reads from the master end until `count` bytes came or `timeout` seconds passed.
std::string ReadMaster(int fd, size_t count, double timeout = 2.0) {
  std::string got;
  const double end = Now() + timeout;
  while (got.size() < count && Now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) got.append(buf, static_cast<size_t>(n));
  }
  return got;
}

bool WriteMaster(int fd, const std::string& bytes) {
  size_t done = 0;
  const double end = Now() + 2.0;
  while (done < bytes.size() && Now() < end) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) done += static_cast<size_t>(n);
    else usleep(1000);
  }
  return done == bytes.size();
}

// Reads from the port until `count` bytes came or the waits run dry.
std::string ReadPort(TermiosSerialPort& port, size_t count) {
  std::string got;
  while (got.size() < count && port.WaitForData(1.0)) {
    for (int b = port.ReadByte(); b >= 0 && got.size() < count; b = port.ReadByte())
      got.push_back(static_cast<char>(b));
  }
  return got;
}

// Waits until the port reports `count` bytes (the pseudo-terminal delivers asynchronously).
bool AwaitWaiting(TermiosSerialPort& port, int count) {
  const double end = Now() + 2.0;
  while (port.BytesWaiting() < count && Now() < end) port.WaitForData(0.05);
  return port.BytesWaiting() == count;
}

// A pseudo-terminal reachable as COM2 through <program folder>/dev/com2.
class TermiosPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("dev"));
    platform::SetProgramFolder(dir.path());
    pty = platform::OpenPtyPair();
    ASSERT_TRUE(pty.IsOpen());
    ASSERT_TRUE(QFile::link(QString::fromStdString(pty.SlavePath()), Dev("com2")));
  }
  void TearDown() override {
    platform::SetProgramFolder(QString());
    platform::SetClock(nullptr);
  }
  QString Dev(const QString& name) const { return dir.path() + "/dev/" + name; }
  // The line settings as the slave end holds them.
  termios LineSettings() const {
    termios tio{};
    const int fd = open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    EXPECT_GE(fd, 0);
    if (fd >= 0) {
      tcgetattr(fd, &tio);
      close(fd);
    }
    return tio;
  }

  QTemporaryDir dir;
  platform::PtyPair pty;
  TermiosSerialPort port;
};

TEST_F(TermiosPortTest, EveryByteCrossesUnchangedBothWaysOnACookedLine) {
  // Leave the line in a terminal's usual cooked state; opening the port must make it raw.
  {
    const int fd = open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios tio{};
    ASSERT_EQ(tcgetattr(fd, &tio), 0);
    tio.c_iflag |= ICRNL | INLCR | IXON | IXOFF | ISTRIP;
    tio.c_oflag |= OPOST | ONLCR;
    tio.c_lflag |= ECHO | ICANON | ISIG | IEXTEN;
    tio.c_cflag = (tio.c_cflag & ~CSIZE) | CS7 | PARENB;
    ASSERT_EQ(tcsetattr(fd, TCSANOW, &tio), 0);
    close(fd);
  }
  ASSERT_TRUE(port.Open(2, 9600));
  const std::string all = AllBytes();

  // In first: XOFF (0x13) among them must not stop the port's output afterwards.
  ASSERT_TRUE(WriteMaster(pty.MasterFd(), all));
  EXPECT_EQ(ReadPort(port, 256), all);

  ASSERT_TRUE(port.Write(all));
  EXPECT_EQ(ReadMaster(pty.MasterFd(), 257, 0.5), all);  // nothing echoed, nothing added

  const std::string lineEnds = "\r\n\r\x11\x13\n";
  ASSERT_TRUE(port.Write(lineEnds));
  EXPECT_EQ(ReadMaster(pty.MasterFd(), lineEnds.size()), lineEnds);
}

TEST_F(TermiosPortTest, BytesWaitingCountsAndFlushDiscards) {
  ASSERT_TRUE(port.Open(2, 9600));
  EXPECT_EQ(port.BytesWaiting(), 0);
  EXPECT_EQ(port.ReadByte(), -1);

  ASSERT_TRUE(WriteMaster(pty.MasterFd(), std::string("A\0C", 3)));
  ASSERT_TRUE(AwaitWaiting(port, 3));
  EXPECT_EQ(port.ReadByte(), 'A');
  EXPECT_EQ(port.BytesWaiting(), 2);
  EXPECT_EQ(port.ReadByte(), 0);
  EXPECT_EQ(port.BytesWaiting(), 1);
  EXPECT_EQ(port.ReadByte(), 'C');
  EXPECT_EQ(port.BytesWaiting(), 0);
  EXPECT_EQ(port.ReadByte(), -1);

  // Flush drops what the device holds and what the port already took from it.
  ASSERT_TRUE(WriteMaster(pty.MasterFd(), "XYZ"));
  ASSERT_TRUE(AwaitWaiting(port, 3));
  EXPECT_EQ(port.ReadByte(), 'X');
  port.Flush();
  EXPECT_EQ(port.BytesWaiting(), 0);
  EXPECT_EQ(port.ReadByte(), -1);
  EXPECT_FALSE(port.WaitForData(0.05));

  // Discarding what is not yet sent keeps what came in; discarding the received bytes drops
  // them, taken or not.
  ASSERT_TRUE(WriteMaster(pty.MasterFd(), "PQR"));
  ASSERT_TRUE(AwaitWaiting(port, 3));
  EXPECT_EQ(port.ReadByte(), 'P');
  port.DiscardUnsent();
  EXPECT_EQ(port.BytesWaiting(), 2);
  EXPECT_EQ(port.ReadByte(), 'Q');
  port.DiscardReceived();
  EXPECT_EQ(port.BytesWaiting(), 0);
  EXPECT_EQ(port.ReadByte(), -1);
}

TEST_F(TermiosPortTest, BytesTakenInBulkAreCountedAndHandedOutInOrder) {
  ASSERT_TRUE(port.Open(2, 115200));
  // More than one read of the device takes, so that the bulk read must come back for the rest.
  std::string sent;
  for (int i = 0; i < 10000; ++i) sent.push_back(static_cast<char>((i * 7) % 251));
  ASSERT_TRUE(WriteMaster(pty.MasterFd(), sent.substr(0, 6000)));
  ASSERT_TRUE(AwaitWaiting(port, 6000));
  struct Step {
    int take;        // bytes read before the question
    int count;       // HasBytesWaiting(count)
    bool expected;
  };
  const Step steps[] = {{0, 1, true}, {0, 6000, true}, {0, 6001, false}, {1, 5999, true},
                        {5000, 999, true}, {0, 1000, false}, {999, 0, true}, {0, 1, false}};
  std::string got;
  for (const Step& step : steps) {
    for (int i = 0; i < step.take; ++i) got.push_back(static_cast<char>(port.ReadByte()));
    EXPECT_EQ(port.HasBytesWaiting(step.count), step.expected) << got.size() << " read, asking " << step.count;
  }
  EXPECT_EQ(port.ReadByte(), -1);
  // The rest arrives while the port is empty: the wait takes it in.
  ASSERT_TRUE(WriteMaster(pty.MasterFd(), sent.substr(6000)));
  got += ReadPort(port, 4000);
  EXPECT_EQ(got, sent);
}

TEST_F(TermiosPortTest, WaitEndsOnSilenceAfterTheTimeoutWithoutSpinning) {
  ASSERT_TRUE(port.Open(2, 9600));
  const double t0 = Now(), cpu0 = CpuSeconds();
  EXPECT_FALSE(port.WaitForData(0.2));
  const double took = Now() - t0;
  EXPECT_GE(took, 0.19);
  EXPECT_LT(took, 0.6);
  EXPECT_LT(CpuSeconds() - cpu0, 0.1);
}

TEST_F(TermiosPortTest, WaitReturnsAsSoonAsDataArrives) {
  ASSERT_TRUE(port.Open(2, 9600));
  std::thread writer([fd = pty.MasterFd()] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    WriteMaster(fd, "R");
  });
  const double t0 = Now();
  EXPECT_TRUE(port.WaitForData(3.0));
  EXPECT_LT(Now() - t0, 1.0);
  writer.join();
  EXPECT_EQ(port.ReadByte(), 'R');
}

// Sends `bytes` from the master end in bursts of `burst` bytes, one burst per millisecond:
// about the pace of a 115200-baud line.
void PaceOut(int fd, const std::string& bytes, size_t burst) {
  for (size_t at = 0; at < bytes.size(); at += burst) {
    WriteMaster(fd, bytes.substr(at, burst));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST_F(TermiosPortTest, ARunOfKnownLengthGathersInAFewWaitsAndAShortRunStillTimesOut) {
  ASSERT_TRUE(port.Open(2, 115200));
  std::string sent;
  for (int i = 0; i < 1200; ++i) sent.push_back(static_cast<char>((i * 13) % 256));
  const size_t burst = 12;
  const size_t bursts = sent.size() / burst;
  // The whole run: every byte in order, with far fewer waits than bursts.
  std::thread writer(PaceOut, pty.MasterFd(), sent, burst);
  std::string got;
  int waits = 0;
  while (got.size() < sent.size()) {
    ++waits;
    if (!port.WaitForBytes(static_cast<int>(sent.size() - got.size()), 1.0)) break;
    for (int b = port.ReadByte(); b >= 0; b = port.ReadByte()) got.push_back(static_cast<char>(b));
  }
  writer.join();
  EXPECT_EQ(got, sent);
  EXPECT_LT(waits, static_cast<int>(bursts / 4));

  // A run that stops at half its length: the wait hands out what came, and the wait for the
  // rest ends on silence after its own limit.
  writer = std::thread(PaceOut, pty.MasterFd(), sent.substr(0, 600), burst);
  got.clear();
  bool more = true;
  double silenceFrom = 0;
  while (more && got.size() < sent.size()) {
    silenceFrom = Now();
    more = port.WaitForBytes(static_cast<int>(sent.size() - got.size()), 0.15);
    for (int b = port.ReadByte(); b >= 0; b = port.ReadByte()) got.push_back(static_cast<char>(b));
  }
  writer.join();
  EXPECT_FALSE(more);
  EXPECT_EQ(got, sent.substr(0, 600));
  EXPECT_GE(Now() - silenceFrom, 0.14);
  EXPECT_LT(Now() - silenceFrom, 0.45);
}

TEST_F(TermiosPortTest, WaitMovesAVirtualClockByTheTimeout) {
  ASSERT_TRUE(port.Open(2, 9600));
  platform::VirtualClock clock;
  platform::SetClock(&clock);
  const double v0 = clock.MonotonicSeconds(), t0 = Now();
  EXPECT_FALSE(port.WaitForData(0.2));
  EXPECT_GE(clock.MonotonicSeconds() - v0, 0.2);
  EXPECT_LT(Now() - t0, 0.6);
}

TEST_F(TermiosPortTest, HungUpLineIsSilenceNotASpin) {
  ASSERT_TRUE(port.Open(2, 9600));
  pty.Close();
  const double t0 = Now(), cpu0 = CpuSeconds();
  EXPECT_FALSE(port.WaitForData(0.2));
  EXPECT_GE(Now() - t0, 0.19);
  EXPECT_LT(CpuSeconds() - cpu0, 0.1);
  EXPECT_EQ(port.ReadByte(), -1);
  EXPECT_FALSE(port.Write("#kl1\r"));
}

TEST_F(TermiosPortTest, LongWriteArrivesWholeThroughAFullBuffer) {
  ASSERT_TRUE(port.Open(2, 115200));
  std::string big;
  for (int i = 0; i < 65536; ++i) big.push_back(static_cast<char>((i * 7) & 0xFF));
  std::string got;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // let the buffer fill
    got = ReadMaster(pty.MasterFd(), big.size(), 5.0);
  });
  EXPECT_TRUE(port.Write(big));
  reader.join();
  EXPECT_EQ(got.size(), big.size());
  EXPECT_TRUE(got == big);
}

TEST_F(TermiosPortTest, ComNumbersMapToTheProgramFolderOrToSerialDevices) {
  EXPECT_EQ(TermiosSerialPort::DevicePath(2), Dev("com2"));
  EXPECT_EQ(TermiosSerialPort::DevicePath(1), "/dev/ttyS0");
  EXPECT_EQ(TermiosSerialPort::DevicePath(4), "/dev/ttyS3");
  EXPECT_EQ(TermiosSerialPort::DevicePath(0), "");
  EXPECT_EQ(TermiosSerialPort::DevicePath(5), "");

  // A link whose target is gone stays the port's device: the open fails rather than
  // reaching a real serial device.
  ASSERT_TRUE(QFile::link(dir.path() + "/no-such-pty", Dev("com3")));
  EXPECT_EQ(TermiosSerialPort::DevicePath(3), Dev("com3"));
  EXPECT_FALSE(port.Open(3, 9600));
  EXPECT_FALSE(port.IsOpen());

  // A plain file is no serial port.
  QFile plain(Dev("com4"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  EXPECT_FALSE(port.Open(4, 9600));
  EXPECT_FALSE(port.Open(0, 9600));
  EXPECT_FALSE(port.Open(5, 9600));
  EXPECT_FALSE(port.OpenDevice(dir.path() + "/missing", 9600));
  EXPECT_FALSE(port.IsOpen());
  EXPECT_FALSE(port.Write("x"));
  EXPECT_FALSE(port.WaitForData(0.0));

  EXPECT_TRUE(port.Open(2, 9600));
  EXPECT_TRUE(port.IsOpen());
  port.Close();
  EXPECT_FALSE(port.IsOpen());
}

TEST_F(TermiosPortTest, BaudRatesAreSetOnTheLine) {
  const struct {
    int baud;
    speed_t speed;
  } rates[] = {{300, B300},     {600, B600},     {1200, B1200},   {2400, B2400},
               {4800, B4800},   {9600, B9600},   {19200, B19200}, {38400, B38400},
               {57600, B57600}, {115200, B115200}};
  for (const auto& r : rates) {
    SCOPED_TRACE(r.baud);
    ASSERT_TRUE(port.Open(2, r.baud));
    EXPECT_EQ(port.Baud(), r.baud);
    const termios tio = LineSettings();
    EXPECT_EQ(cfgetospeed(&tio), r.speed);
  }

  ASSERT_TRUE(port.Open(2, 9600));
  EXPECT_TRUE(port.SetBaud(19200));
  EXPECT_EQ(port.Baud(), 19200);
  termios tio = LineSettings();
  EXPECT_EQ(cfgetospeed(&tio), B19200);
  EXPECT_EQ(cfgetispeed(&tio), B19200);
  EXPECT_EQ(tio.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS), static_cast<tcflag_t>(CS8));

  EXPECT_FALSE(port.SetBaud(12345));
  EXPECT_EQ(port.Baud(), 19200);
  EXPECT_FALSE(port.Open(2, 12345));
  EXPECT_FALSE(port.IsOpen());
  EXPECT_FALSE(port.SetBaud(9600));
}

TEST(SerialPortFactory, MakesTheTermiosPortByDefault) {
  auto port = platform::CreateSerialPort();
  EXPECT_NE(dynamic_cast<TermiosSerialPort*>(port.get()), nullptr);
}

TEST(PtyPair, LineIsRawForAPlainOpenOfTheSlave) {
  platform::PtyPair pty = platform::OpenPtyPair();
  ASSERT_TRUE(pty.IsOpen());
  platform::PtyPair moved = std::move(pty);
  EXPECT_FALSE(pty.IsOpen());
  ASSERT_TRUE(moved.IsOpen());
  const int slave = open(moved.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(slave, 0);
  const std::string all = AllBytes();
  ASSERT_TRUE(WriteMaster(moved.MasterFd(), all));
  EXPECT_EQ(ReadMaster(slave, 257, 0.5), all);
  EXPECT_EQ(ReadMaster(moved.MasterFd(), 1, 0.1), "");  // no echo
  close(slave);
}

}  // namespace
