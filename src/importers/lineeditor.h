// What the two question importers share on their forms: the frame of a
// one-line entry field and the line editor of one field.
#pragma once

#include <functional>
#include <string>

// Draws the frame around a field at row, column (1-25, 1-80) of the width,
// in the current colour; drawn in the background colour it erases the frame.
void DrawEntryBox(int row, int col, int width);

// The line editor of a field. The keys that end an edit are reported: Enter
// (13), Esc (27) or, only where the caller allowed it for the one edit, F1.
class LineEditor {
 public:
  static constexpr int ENTER = 13;
  static constexpr int ESC = 27;
  static constexpr int F1 = 256 + 59;

  // Called with each numbered step of the editor as it is passed.
  explicit LineEditor(std::function<void(int)> step) : step_(std::move(step)) {}

  // Lets F1 end the next edit; the allowance is withdrawn once F1 is used.
  void allow_f1() { f1_allowed_ = true; }
  // Set when the last edit ended by F1 (cleared as each edit starts).
  bool ended_by_f1() const { return f1_pressed_; }

  // Edits the text at row, column in a field of the width, in the current
  // colour, and returns the key that ended the edit. Characters are kept as
  // typed.
  int EditLine(int row, int col, int width, std::string& text);

 private:
  void at(int number) const {
    if (step_) step_(number);
  }
  std::function<void(int)> step_;
  bool f1_allowed_ = false;
  bool f1_pressed_ = false;
};
