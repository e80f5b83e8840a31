/*
 * Checks the port settings that need no device. It covers the mapping between bit rates and
 * TBaudRate values, the constructor defaults, and what ApplyCOMPortSettings overwrites. It also
 * covers the order in which DispatchLineEvents calls the handlers, and the texts DescribeOpenError
 * builds. Every port here is built with a null dispatcher and is never opened.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "link/CommPort.h"

namespace chromalyst {
namespace {

TEST(CommPortSettings, BaudMapsTheFifteenRatesBothWays) {
  const struct {
    int bitsPerSecond;
    TBaudRate rate;
  } rates[] = {{110, TBaudRate::cbr110},       {300, TBaudRate::cbr300},
               {600, TBaudRate::cbr600},       {1200, TBaudRate::cbr1200},
               {2400, TBaudRate::cbr2400},     {4800, TBaudRate::cbr4800},
               {9600, TBaudRate::cbr9600},     {14400, TBaudRate::cbr14400},
               {19200, TBaudRate::cbr19200},   {38400, TBaudRate::cbr38400},
               {56000, TBaudRate::cbr56000},   {57600, TBaudRate::cbr57600},
               {115200, TBaudRate::cbr115200}, {128000, TBaudRate::cbr128000},
               {256000, TBaudRate::cbr256000}};
  // Each number must map to its enum and back again, e.g. SetBaud(14400) reads as cbr14400, and
  // SetBaudRate(cbr14400) reads as 14400.
  for (const auto& r : rates) {
    TCommPort port(nullptr);
    port.SetBaud(r.bitsPerSecond);
    EXPECT_EQ(port.BaudRate(), r.rate) << r.bitsPerSecond;
    port.SetBaudRate(r.rate);
    EXPECT_EQ(port.Baud(), r.bitsPerSecond);
  }
}

TEST(CommPortSettings, BaudIgnoresUnlistedRates) {
  TCommPort port(nullptr);
  port.SetBaud(115200);
  // Zero, negative, and rates not in the table all leave the last accepted rate in place.
  for (int ignored : {12345, 0, -9600, 230400, 76800}) {
    port.SetBaud(ignored);
    EXPECT_EQ(port.BaudRate(), TBaudRate::cbr115200) << ignored;
  }
  EXPECT_EQ(port.Baud(), 115200);
}

TEST(CommPortSettings, ConstructorDefaultsAndTheMainWindowSettings) {
  TCommPort port(nullptr);
  EXPECT_EQ(port.ComNumber(), 2);
  EXPECT_EQ(port.BaudRate(), TBaudRate::cbr19200);
  EXPECT_EQ(port.InSize(), 2048);
  EXPECT_EQ(port.OutSize(), 4096);
  EXPECT_EQ(port.MonitorEvents(), TC32EventState::All());
  EXPECT_FALSE(port.Open());
  EXPECT_FALSE(port.HandleValid());

  // Non-default events and DTR are set first, to show that ApplyCOMPortSettings clears DTR and
  // restores all events.
  port.SetMonitorEvents({TC32EventType::evRxChar});
  port.SetDTR(true);  // stored only while closed
  EXPECT_TRUE(port.DTR());
  ApplyCOMPortSettings(port);
  EXPECT_EQ(port.ComNumber(), 1);
  EXPECT_EQ(port.BaudRate(), TBaudRate::cbr115200);
  EXPECT_EQ(port.Baud(), 115200);
  EXPECT_EQ(port.Parity(), TParity::paNone);
  EXPECT_EQ(port.Stopbits(), TStopbits::sb1_0);
  EXPECT_EQ(port.Databits(), 8);
  EXPECT_EQ(port.InSize(), 4096);
  EXPECT_EQ(port.OutSize(), 4096);
  EXPECT_FALSE(port.DTR());
  EXPECT_FALSE(port.RTS());
  EXPECT_FALSE(port.Open());
  EXPECT_EQ(port.MonitorEvents(), TC32EventState::All());
}

TEST(CommPortSettings, LineEventsRunAssignedHandlersInFixedOrder) {
  TCommPort port(nullptr);
  std::vector<std::string> calls;
  port.OnRLSDSignal = [&](TCustomCommPort&) { calls.push_back("rlsd"); };
  port.OnBreakSignal = [&](TCustomCommPort&) { calls.push_back("break"); };
  port.OnCTSSignal = [&](TCustomCommPort&) { calls.push_back("cts"); };
  port.OnDSRSignal = [&](TCustomCommPort&) { calls.push_back("dsr"); };
  port.OnErrorSignal = [&](TCustomCommPort&, int errors) {
    calls.push_back("error" + std::to_string(errors));
  };
  port.OnRingSignal = [&](TCustomCommPort&) { calls.push_back("ring"); };
  port.OnTxEmptySignal = [&](TCustomCommPort&) { calls.push_back("txempty"); };

  // With every event set, each handler runs once in this fixed order, and the error handler
  // receives 0.
  port.DispatchLineEvents(TC32EventState::All());
  EXPECT_EQ(calls,
            (std::vector<std::string>{"rlsd", "break", "cts", "dsr", "error0", "ring", "txempty"}));

  calls.clear();
  port.OnCTSSignal = nullptr;
  // The events are listed out of order and include evRxChar, which has no handler. Only rlsd and
  // ring run, in fixed order, and the cleared CTS handler is skipped.
  port.DispatchLineEvents({TC32EventType::evRing, TC32EventType::evCTS, TC32EventType::evRxChar,
                           TC32EventType::evRlsd});
  EXPECT_EQ(calls, (std::vector<std::string>{"rlsd", "ring"}));
}

TEST(CommPortSettings, OpenErrorTextsSayWhy) {
  // No device to learn the group from: no group to name.
  EXPECT_EQ(DescribeOpenError("/nonexistent/ttyUSB0", EACCES),
            "/nonexistent/ttyUSB0: Permission denied");
  EXPECT_EQ(DescribeOpenError("/dev/ttyS9", ENOENT), "/dev/ttyS9: No such file or directory");
  // ENOTTY gets its own wording in place of the system text.
  EXPECT_EQ(DescribeOpenError("/tmp/x", ENOTTY), "/tmp/x: not a serial port");
  EXPECT_EQ(DescribeOpenError("/dev/ttyUSB0", EBUSY), "/dev/ttyUSB0: Device or resource busy");
}

}  // namespace
}  // namespace chromalyst
