// A whole run of the test-taking program on the headless screen, in a
// temporary working folder, with scripted keys.
#pragma once

#include <gtest/gtest.h>

#include "platform/faultplan.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "programs/examfixture.h"
#include "support/tempdrive.h"
#include "tessaly/tessaly.h"

class TessalyRun : public ::testing::Test {
 protected:
  TempDrive drive;
  HeadlessSession s;
  Tessaly program;

  void TearDown() override {
    dos_fault_clear();
    tessaly_step_probe = nullptr;
  }
  // Runs until the session ends (true) or the scripted keys run out (false),
  // the screen then showing where the program waits.
  bool run() {
    try {
      program.run();
    } catch (const TessalyExit&) {
      return true;
    } catch (const HeadlessKeysExhausted&) {
    }
    return false;
  }
  // Past the colour screen (Enter) and the picker (Enter on its first entry).
  void into_exam(std::initializer_list<int> more) {
    s.keys({BIOS_ENTER, BIOS_ENTER});
    s.keys(more);
  }
  std::string row(int r) const { return s.text(r - 1); }
  std::uint8_t attr(int r, int c) const { return s.attr(r - 1, c - 1); }
};
