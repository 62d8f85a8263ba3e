// The analyzer-emulator daemon on a real pseudo-terminal.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <chrono>

#include "support/daemon_link.h"
#include "support/test_paths.h"

namespace {

double Seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The program's side of the line: the pty slave opened raw at `baud`.
class Line {
 public:
  Line(const QString& path, speed_t baud) {
    fd_ = open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0) return;
    termios tio{};
    tcgetattr(fd_, &tio);
    cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    cfsetispeed(&tio, baud);
    cfsetospeed(&tio, baud);
    tcsetattr(fd_, TCSANOW, &tio);
    tcflush(fd_, TCIOFLUSH);
  }
  ~Line() {
    if (fd_ >= 0) close(fd_);
  }
  bool ok() const { return fd_ >= 0; }
  // Writes `text` and reads until `expectedSize` bytes came or `seconds` passed.
  std::string Exchange(const std::string& text, size_t expectedSize, double seconds) {
    EXPECT_EQ(write(fd_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    std::string got;
    const double end = Seconds() + seconds;
    while (got.size() < expectedSize) {
      const double left = end - Seconds();
      if (left <= 0) break;
      pollfd pfd{fd_, POLLIN, 0};
      if (poll(&pfd, 1, static_cast<int>(left * 1000) + 1) <= 0) continue;
      char buf[256];
      const ssize_t n = read(fd_, buf, sizeof buf);
      if (n > 0) got.append(buf, static_cast<size_t>(n));
    }
    return got;
  }

 private:
  int fd_ = -1;
};

}  // namespace

TEST(AnalyzerDaemon, AnswersOnItsPseudoTerminalAndCleansUpOnTerminate) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString link = dir.filePath("com3");
  const QString log = dir.filePath("line.log");
  QProcess daemon;
  ASSERT_TRUE(StartDaemon(daemon, link, {"--model", "7320", "--firmware", "1.46", "--baud", "19200", "--log", log}));

  {
    Line wrongRate(link, B9600);
    ASSERT_TRUE(wrongRate.ok());
    EXPECT_EQ(wrongRate.Exchange("#RK\r", 1, 0.5), "");
  }
  {
    Line line(link, B19200);
    ASSERT_TRUE(line.ok());
    EXPECT_EQ(line.Exchange("#RK\r", 9, 5.0), "#RK\r7320\r");
    EXPECT_EQ(line.Exchange("#VN\r", 9, 5.0), "#VN\r1.46\r");
    EXPECT_EQ(line.Exchange("#kl1\r", 8, 5.0), "#kl1\rRD\r");
  }

  daemon.terminate();
  ASSERT_TRUE(daemon.waitForFinished(5000));
  EXPECT_EQ(daemon.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(daemon.exitCode(), 0);
  EXPECT_FALSE(QFileInfo(link).isSymLink());

  QFile logFile(log);
  ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(logFile.readAll()), "x #RK\n> #RK\n> #VN\n> #kl1\n");
}

TEST(AnalyzerDaemon, RefusesToStartWithoutALink) {
  QProcess daemon;
  daemon.start(BinPath("analyzer-emulator"), {"--model", "7340"});
  ASSERT_TRUE(daemon.waitForFinished(5000));
  EXPECT_NE(daemon.exitCode(), 0);
}
