// A whole run of the test-taking program on the headless screen, in a
// temporary working folder, with scripted keys.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// A run of its own, for the cases of a table: a fresh folder that setup
// fills, a fresh screen with the keys, and a fresh program run until the keys
// are used up, the session ends or the program is to start again.
struct OwnRun {
  TempDrive folder;
  HeadlessSession s;
  std::unique_ptr<Tessaly> program = std::make_unique<Tessaly>();
  bool ended = false, restarted = false;
  OwnRun(const std::function<void(TempDrive&)>& setup, const std::vector<int>& keys) {
    setup(folder);
    for (int k : keys) s.keys({k});
    try {
      program->run();
    } catch (const TessalyExit&) {
      ended = true;
    } catch (const TessalyRestart&) {
      restarted = true;
    } catch (const HeadlessKeysExhausted&) {
    }
  }
  std::string row(int r) const { return s.text(r - 1); }
  // n cells of a row from column c, as the code-page-437 bytes shown.
  std::string cells(int r, int c, int n) const {
    return s.row(r - 1).substr(static_cast<std::size_t>(c - 1), static_cast<std::size_t>(n));
  }
  std::uint8_t attr(int r, int c) const { return s.attr(r - 1, c - 1); }
};

// Keys: a typed text, and two lists one after the other.
inline std::vector<int> typed(const std::string& text) { return std::vector<int>(text.begin(), text.end()); }
inline std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
