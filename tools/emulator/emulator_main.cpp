// analyzer-emulator: serves a model of the analyzer on a pseudo-terminal until SIGTERM or SIGINT.
//
//   analyzer-emulator --link build/bin/dev/com2 --model 7340 --firmware 1.63 --baud 19200
//       [--busy SECONDS] [--carrier MHZ:DBM]... [--noise DBM] [--jitter DB] [--log FILE] [--pace]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "emulator/analyzer.h"
#include "emulator/pty_link.h"
#include "emulator/trace_block.h"

namespace {

// Written only by OnSignal and read by ServeLink's loop; volatile sig_atomic_t makes the handler's
// write visible there.
volatile std::sig_atomic_t stopRequested = 0;

void OnSignal(int) { stopRequested = 1; }

// Prints the reason and the usage to stderr; main returns its 2 as the exit status.
int Usage(const char* message) {
  std::fprintf(stderr,
               "analyzer-emulator: %s\n"
               "usage: analyzer-emulator --link PATH [--model 7320|7340] [--firmware 1.63]\n"
               "       [--baud 19200] [--busy SECONDS] [--carrier MHZ:DBM]... [--noise DBM]\n"
               "       [--jitter DB] [--log FILE] [--pace]\n",
               message);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  emulator::AnalyzerConfig config;
  config.keepTranscript = false;  // a long run would pile up every block; --log keeps the commands
  std::string linkPath;
  std::string logPath;
  for (int i = 1; i < argc; ++i) {
    const std::string opt = argv[i];
    // Consumes the next argument only when it parses as a number; otherwise the option falls
    // through to the last branch and is reported as incomplete.
    auto value = [&](double& out) {
      if (i + 1 >= argc || !emulator::ParseNumber(argv[i + 1], out)) return false;
      ++i;
      return true;
    };
    double v = 0;
    if (opt == "--link" && i + 1 < argc) {
      linkPath = argv[++i];
    } else if (opt == "--log" && i + 1 < argc) {
      logPath = argv[++i];
    } else if (opt == "--model" && i + 1 < argc) {
      config.model = argv[++i];
      if (config.model != "7320" && config.model != "7340") return Usage("model must be 7320 or 7340");
    } else if (opt == "--firmware" && value(v)) {
      // Adding 0.5 rounds to the nearest hundredth: "1.63" gives 163, and "1.1" gives 110 even if
      // the product lands just below.
      config.firmware = static_cast<int>(v * 100.0 + 0.5);
    } else if (opt == "--baud" && value(v)) {
      // A fractional rate is truncated: 19200.7 gives 19200.
      config.baud = static_cast<int>(v);
    } else if (opt == "--busy" && value(v)) {
      config.busySeconds = v;
    } else if (opt == "--noise" && value(v)) {
      config.spectrum.noiseFloorDbm = v;
    } else if (opt == "--jitter" && value(v)) {
      config.spectrum.noiseJitterDb = v;
    } else if (opt == "--carrier" && i + 1 < argc) {
      const std::string text = argv[++i];
      // Split at the first colon: "433.92:-40" gives 433.92 MHz at -40 dBm; without a colon, or
      // with a part that is not a number, usage is printed.
      const size_t colon = text.find(':');
      emulator::Carrier c;
      if (colon == std::string::npos || !emulator::ParseNumber(text.substr(0, colon), c.freqMHz) ||
          !emulator::ParseNumber(text.substr(colon + 1), c.levelDbm)) {
        return Usage("--carrier takes MHZ:DBM");
      }
      config.spectrum.carriers.push_back(c);
    } else if (opt == "--pace") {
      config.paceByBaud = true;
    } else {
      return Usage(("unknown or incomplete option " + opt).c_str());
    }
  }
  if (linkPath.empty()) return Usage("--link PATH is required");

  std::FILE* log = nullptr;
  if (!logPath.empty()) {
    // Opened for appending, so the commands of successive runs accumulate in one file.
    log = std::fopen(logPath.c_str(), "a");
    if (log == nullptr) return Usage(("cannot write " + logPath).c_str());
  }

  std::signal(SIGTERM, OnSignal);
  std::signal(SIGINT, OnSignal);
  // A write to a pty whose far side went away then fails with an error instead of ending the
  // process.
  std::signal(SIGPIPE, SIG_IGN);

  int status = 0;
  {
    emulator::PtyLink link;
    std::string error;
    if (!link.Open(linkPath, error)) {
      std::fprintf(stderr, "analyzer-emulator: %s\n", error.c_str());
      status = 1;
    } else {
      emulator::Analyzer unit(config);
      std::printf("analyzer-emulator: RK%s firmware %s at %d baud on %s (%s)\n",
                  config.model.c_str(), unit.FirmwareText().c_str(), config.baud,
                  linkPath.c_str(), link.SlavePath().c_str());
      std::fflush(stdout);
      // Blocks until SIGTERM or SIGINT sets stopRequested.
      emulator::ServeLink(unit, link, stopRequested, log);
    }
  }
  if (log != nullptr) std::fclose(log);
  // 0 after a normal stop, 1 when the pty could not be set up; usage errors returned 2 earlier.
  return status;
}
