#pragma once
// A test of the main window in a temporary directory of its own, with the
// globals as the program starts them. The window is destroyed only once no
// job runs, since a window destroyed under a running job ends the process.

#include <gtest/gtest.h>

#include <optional>

#include "app/main_window.h"
#include "tests/app/app_test_support.h"
#include "tests/support/temp_dir.h"

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override { resetGlobals(); }
    void TearDown() override {
        EXPECT_TRUE(waitForJobs());
        window.reset();
        resetGlobals();
    }
    MainWindow& open() {
        window.emplace(100);
        return *window;
    }

    TempDirectory dir;
    std::optional<MainWindow> window;
};
