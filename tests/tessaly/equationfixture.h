// A formula question in memory and one run of the formula engine over it,
// on the headless screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/question.h"
#include "platform/headless.h"
#include "tessaly/equation/equation.h"

class Formula : public ::testing::Test {
 protected:
  HeadlessSession s;
  EquationState state;

  void SetUp() override;
  void TearDown() override;

  // Globals as start-up stores them: entries 1 to n.
  void globals(const std::vector<std::string>& entries);
  // Block 12's definition lines (a definition longer than a line goes on
  // over lines of 80 characters) and the stem, where "{NAME}" marks a name
  // with attribute bit 2 and the braces themselves are left out.
  void question(const std::vector<std::string>& definitions, const std::vector<std::string>& stem);
  // Runs the engine over the question with the list's entries in use. The
  // result is 1 or 0, or -1 when the engine waits for a key the script
  // lacks (its message then on the screen).
  int run(int angle_mode = 0);
  int in_use() const;
  std::string stem(int line = 1) const;
  // Row 1-25 without blanks at either end.
  std::string row(int r) const;
};
