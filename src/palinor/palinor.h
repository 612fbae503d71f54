// The older-format importer: one object holds the program's state, and each
// routine of the program is a method of the same name. The numbered steps set
// `step`, so that a run-time error reaches the error trap with the step of
// the failing operation.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "palinor/errorcase.h"
#include "palinor/legacyfile.h"
#include "palinor/topics.h"

// Thrown to leave the program (the hand-over, or its failure) and to start it
// again from its first step. Neither is a RunError.
struct PalinorExit {};
struct PalinorRestart {};

// Where the program goes next: the step points that routines hand control to.
enum class PalinorGo {
  ProgramStart, TitleScreen, TitleTexts, ScopeChoice, FormatKeys, FormatChosen, SourceFile, TargetBank,
};

// A file list's cells: four 18-column cells a row from row 6.
constexpr int LIST_FIRST_ROW = 6;
constexpr int LIST_PICK_CELLS = 44;  // rows 6 to 16, above the source field
constexpr int LIST_RUN_CELLS = 60;   // rows 6 to 20 in the all-files run

// Runs the program until it hands over or ends; restarts build a new state.
int palinor_run();
// For tests: called with each step number as it is passed.
extern std::function<void(int)> palinor_step_probe;

class Palinor {
 public:
  // Runs from the first step until the program ends (PalinorExit) or a
  // restart is asked for (PalinorRestart).
  void run();

  // Colours.
  int ForegroundColor = 7;
  int BackgroundColor = 0;
  int HighlightColor = 15;

  std::string BankDir = "B:";
  std::string SourceDrive;
  const LegacyKind* Kind = legacy_kind(1);
  char FormatKey = 'M';
  std::string SourceName;
  long RecordCount = 0;
  std::string BankName;
  long NextQuestion = 1;
  long NextReference = 1;
  long CurrentRecord = 1;
  bool AbortAll = false;
  bool AllFilesRun = false;
  int ProgressRow = 12, ProgressColumn = 30;
  std::array<long, LEGACY_KINDS + 1> FilesImported{};
  TopicsTable Topics;

  // The number of the last step passed.
  int step = 0;

 private:
  void at(int number);
  PalinorGo go(PalinorGo where);

  // Start-up, title screen and hand-over (palinor.cpp).
  PalinorGo LegacyImportMain();
  void ReadSettings();
  PalinorGo TitleScreen();
  PalinorGo TitleTexts();
  void HandOver();

  // Scope, format and drive (scope.cpp).
  PalinorGo ChooseImportScope();
  PalinorGo FormatKeys();
  PalinorGo FormatChosen();
  bool PromptSourceDrive();

  // The TOPICS file (topicsload.cpp).
  void LoadTopics();
  bool TopicsDiskPrompt();
  bool TopicsDriveNotReady();

  // Source file, its list and its recognition (sourcefile.cpp, filelist.cpp).
  PalinorGo ImportNamedFile();
  std::string PromptSourceFile();
  bool EditSourceField(class LineEditor& editor, std::string& text);
  bool CheckLegacyTag(class DosRecordFile& file);
  void ReportUnrecognizedFile();
  std::vector<std::string> ListFiles(const std::string& pattern);
  void ShowFileCells(const std::vector<std::string>& names, int cells);
  void ShowCell(const std::vector<std::string>& names, int index, bool current);
  bool PickFromList(const std::vector<std::string>& names, std::string& name);
  void NoFilesFound();

  // Target bank (target.cpp).
  enum class BankState { Counted, Missing, Unreadable };
  PalinorGo ChooseTargetBank();
  BankState ReadBankCounts(int& questions, int& references);
  void UnableToOpen();
  std::string PromptTargetBank();
  bool AppendConfirmed(int questions, int references);

  // Import runs (runs.cpp, allfiles.cpp).
  PalinorGo RunFileImport(bool fresh_bank);
  bool ImportRecords();
  void ShowProgress();
  void ReadRecord();
  bool SaveImportedQuestion(long number);
  bool MakeFigurePlaceholder();
  void PrepareReferenceRecord();
  void ImportAllFiles();
  bool InsertDiskette();
  void ImportKindFiles();
  void ImportListedFile(const std::vector<std::string>& names, int index);
  bool ShowImportTotals();

  // Error trap (errors.cpp).
  PalinorDecision LegacyImportErrorHandler(int error_number);
  void ShowBriefly(int row, int col, const std::string& message);
  void BriefPause();
  void ShowGenericError(int error_number, int failed_step);

  // Screen helpers (screenio.cpp).
  void normal();
  void highlight();
  void inverse();
  void blinking_block(int row, int col);
  void put(int row, int col, const std::string& text);
  void blank(int row, int col, int count);
  void ClearRows(int first, int last);
  char wait_letter();
  std::string UpperCaseName(const std::string& name);
  static std::string without_trailing_blanks(std::string text);
};
