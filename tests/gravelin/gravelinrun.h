// Whole runs of the question importer on the headless screen, in a
// temporary working folder, with scripted keys; the banks it writes are read
// back with the library.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gravelin/gravelin.h"
#include "platform/faultplan.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "support/tempdrive.h"

// One saved record as text: "type correct difficulty|topic|refer|page|range"
// and then "b:line" for every stored line of every block.
std::vector<std::string> saved_record(const std::string& bank, int number, int kind);
// Every record of the bank, questions then reference records.
std::vector<std::vector<std::string>> saved_bank(const std::string& bank);

class GravelinRun : public ::testing::Test {
 protected:
  TempDrive drive;
  HeadlessSession s;

  // Banks go to B:, the settings' bank directory.
  void SetUp() override { drive.map_drive('B', "B"); }
  void TearDown() override {
    dos_fault_clear();
    gravelin_step_probe = nullptr;
  }
  // Runs the program, restarts included, until it ends (its status) or the
  // scripted keys run out (-1), the screen then showing where it waits.
  int run();
  // The form filled in: an empty drive, the file name, the extension, the
  // layout and the bank (Enter alone keeps the offered file name).
  void fill_form(const std::string& name, const std::string& extension, int layout, const std::string& bank = "");
  // Writes the text file and runs an import of it into the bank; answers
  // are the keys typed once the form is filled in, and "q" at the menu then
  // ends the run (status 0). After a run whose keys ran out the screen
  // gives no more keys, so a test runs at most one such run, last.
  int import(const std::string& text, int layout, const std::string& answers = "", const std::string& bank = "BANK",
             const std::string& file = "Q.TXT");
  // Runs the action each time the step is passed.
  void on_step(int step, std::function<void()> action);
  // Keeps in captured the screen's rows 1 to 25 as they are each time the
  // step is passed.
  void capture_at(int step);
  std::vector<std::string> captured;
  std::vector<std::pair<int, std::function<void()>>> step_actions;
  std::string row(int r) const { return s.text(r - 1); }
  std::uint8_t attr(int r, int c) const { return s.attr(r - 1, c - 1); }
};
