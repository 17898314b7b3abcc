// The one way a test opens the runtime without a window. The configuration
// says what the test needs (a 640x480 16-colour screen unless it sets
// another size, an input script, a trace, a snapshot, a command line); the
// display is always headless.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "runtime/runtime.h"

namespace gemkit_test {

// Use as ASSERT_TRUE(open_headless(config)): a failure says why.
inline ::testing::AssertionResult open_headless(gemrt::RuntimeConfig config = {}) {
  config.display = gemrt::RuntimeConfig::Display::Headless;
  std::string error;
  if (gemrt::runtime_open(config, &error)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the headless runtime did not open: " << error;
}

}  // namespace gemkit_test
