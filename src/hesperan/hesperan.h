// The roster importer: one object holds the program's state, and each routine
// of the program is a method of the same name. The numbered steps set `step`,
// so that a run-time error reaches the error trap with the step of the
// failing operation.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "hesperan/errorcase.h"
#include "hesperan/gradebook.h"
#include "platform/tempfile.h"
#include "platform/textfile.h"

// Thrown to leave the program with a status, and to start it again from its
// first step. Neither is a RunError.
struct HesperanExit {
  int status;
};
struct HesperanRestart {};

// The step points that routines hand control to.
enum class HesperanGo { ReadSettings, AssignKeys, Menu, ImportForm, Import, WriteGradebook, EndImport, Quit };

// Runs the program until it ends; restarts build a new state.
int hesperan_run();

class Hesperan {
 public:
  Hesperan() = default;
  ~Hesperan();
  Hesperan(const Hesperan&) = delete;
  Hesperan& operator=(const Hesperan&) = delete;

  // Runs from the first step until the program ends (HesperanExit) or a
  // restart is asked for (HesperanRestart).
  void run();

  // Settings taken from CORVALE4.DEF.
  int ForegroundColor = 7;
  int BackgroundColor = 0;
  std::string GradebookDir;  // a prefix of the gradebook's path, as it stands
  std::array<std::int32_t, GB_CUTOFFS> CutOffs = GB_DEFAULT_CUTOFFS;
  std::array<std::string, 10> KeyStrings;

  // The students of the last import, in roster order (student i is number i).
  std::vector<GbStudent> Students;

  // Form answers, kept for the whole run.
  std::string RosterDrive;  // "" or a letter and ":"
  std::string RosterExt;    // "" or "." and the extension
  std::string RosterName;
  std::string GradebookName;

  // The number of the last step passed.
  int step = 0;

 private:
  void at(int number);
  HesperanGo go(HesperanGo where);

  // Start-up (settings.cpp).
  HesperanGo ReadSettings();
  void TakeSettingsLine(int number, const std::string& line);
  HesperanGo AssignKeys();

  // The menu and the hand-over (menu.cpp).
  HesperanGo Menu();
  HesperanGo Quit();

  // The import form (form.cpp, fieldedit.cpp).
  HesperanGo ImportForm();
  bool AskDrive();
  bool AskRosterName();
  bool AskExtension();
  bool AskGradebookName();
  bool AskField(int row, int width, std::string& text);
  int EditField(int row, int col, int width, std::string& text);
  void DrawFieldFrame(int row, int col, int width);

  // The import (import.cpp, roster.cpp, gbwrite.cpp).
  HesperanGo Import();
  bool GradebookExists();
  bool OverwriteQuestion();
  bool ReadRoster();
  bool ReadRosterLine(std::string& field);
  void TooManyStudents();
  void RosterSummary();
  HesperanGo WriteGradebook();
  std::string PartialGradebookPath();
  HesperanGo EndImport();
  void CloseAll();
  std::string RosterPath() const;
  std::string GradebookPath() const;

  // The error trap (errors.cpp).
  HesperanGo ErrorTrap(int error_number);
  void ShowNotice(HesperanNotice notice);
  void GenericError(int error_number, int failed_step);
  void WaitEnterOrEsc();

  // Screen helpers (screenio.cpp).
  void normal();
  void inverse();
  void blinking();
  void put(int row, int col, const std::string& text);
  void blank(int row, int col, int count);
  void centre(int row, const std::string& text);
  void tones(int first, int second, int third);
  bool enter_or_esc();
  static char upper(int key);

  DosTextFile Roster;
  int GradebookHandle = -1;
  DosTempFile PartialGradebook;  // the new gradebook while it is written
};
