/*
 * Checks the text made from a fault, and that a fault carries the name of the innermost FaultPlace
 * still alive when it is raised.
 */
#include "services/fault.h"

#include <gtest/gtest.h>

#include "services/numbers.h"

namespace svc {
namespace {

TEST(FaultReport, LaysOutMessageModuleAndPlace) {
  const Fault f(kDivisionByZero, "divide");
  EXPECT_EQ(fault_report(f, "vortell"),
            "Division by zero in module vortell at address divide\n\nHit any key to return to system\n");
}

TEST(FaultPlace, NamesTheRunningOperation) {
  try {
    FaultPlace place("prepare_display");
    {
      FaultPlace inner("plot_point");
    }
    // The inner place ended with its block, so the name is back to the outer one here.
    svc::log(0.0L);
    FAIL();
  } catch (const Fault& f) {
    EXPECT_EQ(f.place(), "prepare_display");
    EXPECT_EQ(f.message(), kIllegalFunctionCall);
  }
  // Outside any operation the service itself is the place.
  try {
    to_int16(1e6L);
    FAIL();
  } catch (const Fault& f) {
    EXPECT_EQ(f.place(), "to_int16");
  }
}

}  // namespace
}  // namespace svc
