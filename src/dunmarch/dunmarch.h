// The disk builder: one object holds the state of the program and of one
// creation run, and each routine of the program is a method. The numbered
// steps set `step`: 1-4 for the start-up and the menu, 10-90 for the steps
// of a creation run (51 for its step 5.1 and so on; 63 and 73 the copies of
// the marked exams and of the gradebook).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dunmarch/staging.h"
#include "platform/dosfind.h"

// Thrown to leave the program with its exit code (0 Quit, 1 the internal
// error); it unwinds to main, removing a staging folder on its way.
struct DunmarchExit {
  int code;
};

// Runs the program until it ends; returns its exit code.
int dunmarch_run();
// For tests: called with each step number as it is passed.
extern std::function<void(int)> dunmarch_step_probe;

class Dunmarch {
 public:
  // Start-up and the menu loop, until DunmarchExit.
  void run();

  // Where the files come from and where they go (one creation run).
  char CurrentDrive = 'C';
  char ExamDrive = 'A', GradeDrive = 'B', IndexDrive = 'A';
  std::string ProgramDir, ExamDir, GradeDir, IndexDir;
  std::string StagingPath;
  std::unique_ptr<Staging> Stage;  // null in direct mode
  bool ExamCopied = false;

  // The number of the last step passed.
  int step = 0;

 private:
  void at(int number);

  // Start-up, menu and title (menu.cpp).
  void start_up();
  void menu_loop();
  void show_title_screen();

  // One creation run (create.cpp, programcopy.cpp, examcopy.cpp, roster.cpp, finish.cpp).
  void create_test_disk();
  void choose_drives();
  bool choose_mode();
  bool needed_diskettes();
  bool insert_target();
  bool target_apart();
  bool copy_program();
  bool copy_exams();
  bool copy_marked_exams();
  bool choose_roster();
  bool pick_roster();
  bool write_settings();
  void finish_disk();
  bool copy_to_target(const std::vector<DosFindEntry>& files);
  void clean_up();
  [[noreturn]] void internal_error();

  // Copies into the staging place: COPY_DONE or what failed (copy_file's
  // results; the staging folder's error when there is none).
  int copy_to_stage(const std::string& source, std::string_view name);
  bool floppy(char letter) const { return letter < 'C'; }
  // Where the disk's files go: drive A: itself in direct mode (the staging
  // path), its root for the final copy in staging mode.
  std::string target_dir() const { return Stage ? "A:\\" : StagingPath; }

  // Screen helpers in the rows 1-25 and columns 1-80 of the screen (screenio.cpp).
  void put(int row, int col, std::string_view text);
  void put_centred(int row, std::string_view text);
  void put_lines(int row, int col, std::initializer_list<const char*> lines);
  void clear_rows(int from, int to);
  void fill_row(int row, int ch);
  bool enter_or_esc();
  void enter_only();
  int yes_no(int row, int col);
  // A notice on row 25 until Enter or Esc, then the row cleared.
  void notice(std::string_view text);
  // The failed copy of a file on row 25; waits for Enter or Esc.
  void report_failed_copy(int number, std::string_view file);
};
