#pragma once
// The number services' tests: a call that must end in a fault.
#include <gtest/gtest.h>

#include "services/fault.h"

namespace svc::testing {

// Expects `call` to raise a fault with exactly `message`.
template <class F>
void expect_fault(F call, const char* message) {
  try {
    call();
    ADD_FAILURE() << "no fault, expected " << message;
  } catch (const Fault& f) {
    EXPECT_EQ(f.message(), message);
  }
}

}  // namespace svc::testing
