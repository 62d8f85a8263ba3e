#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "emulator/analyzer.h"
#include "emulator/emulator_port.h"
#include "platform/clock.h"

// Everything that reaches `port` within `seconds` (virtual time while a VirtualClock is installed).
std::string Collect(platform::SerialPort& port, double seconds);
// Writes `text` and collects what comes back within `seconds`.
std::string Exchange(platform::SerialPort& port, const std::string& text, double seconds = 1.0);

// A virtual clock for the test's lifetime; a unit and a port at 19200 baud on COM2.
class EmulatorTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetClock(&clock_); }
  void TearDown() override {
    port_.reset();
    unit_.reset();
    emulator::UninstallInProcess();
    platform::SetClock(nullptr);
  }
  // Powers a unit on now and opens COM2 at `portBaud`.
  emulator::Analyzer& Start(emulator::AnalyzerConfig config = {}, int portBaud = 19200) {
    port_.reset();
    unit_ = std::make_unique<emulator::Analyzer>(std::move(config));
    port_ = std::make_unique<emulator::EmulatorPort>(*unit_);
    EXPECT_TRUE(port_->Open(2, portBaud));
    return *unit_;
  }
  std::string Send(const std::string& text, double seconds = 1.0) {
    return Exchange(*port_, text, seconds);
  }

  platform::VirtualClock clock_;
  std::unique_ptr<emulator::Analyzer> unit_;
  std::unique_ptr<emulator::EmulatorPort> port_;
};
