// The question importer: brings questions typed in a word processor, saved
// as plain text in one of two layouts, into a question bank. One object
// holds the program state and the reader state, and each routine of the
// program is a method of the same name. The numbered steps set `step`, so
// that a run-time error reaches the error trap with the step of the failing
// operation.
#pragma once

#include <functional>
#include <string>

#include "gravelin/errorcase.h"
#include "gravelin/textsource.h"
#include "importers/lineeditor.h"
#include "platform/runerror.h"

// Thrown to leave the program (its exit status) and to start it again from
// its first step. Neither is a RunError.
struct GravelinExit {
  int status;
};
struct GravelinRestart {};
// Ends an import run early (a save abandoned, the text file not opened).
struct GravelinEndRun {};

// Runs the program until it ends; restarts build a new state. The status.
int gravelin_run();
// For tests: called with each step number as it is passed.
extern std::function<void(int)> gravelin_step_probe;

class Gravelin {
 public:
  // Runs from the first step until the program ends (GravelinExit) or a
  // restart is asked for (GravelinRestart).
  void run();

  // Program state.
  int foreground = 7;
  int background = 0;
  std::string drive;        // "" or a letter and ":"
  std::string file_name;    // base name of the text file
  std::string extension;    // "" or "." and at most 3 characters
  std::string format = "1";
  std::string bank_name;
  int question_count = 0;
  int reference_count = 0;
  int record_number = 0;
  std::string computed_range;
  int step = 0;

  // Reader state.
  std::string line;
  std::string word;
  int indent = 0;
  std::string search;
  int block = 1;
  int line_number = 1;
  bool key_found = false;
  bool keys_seen = false;
  bool stem_started = false;
  std::string held_line;

 private:
  void at(int number);

  // Start-up, menu and form (run.cpp, menu.cpp, form.cpp).
  void ImportMain();
  void ReadSettingsFile();
  void ImportMenu();
  void Quit();
  void ImportForm();
  bool EditField(int row, int width, std::string& text);

  // The import run and its screens (importrun.cpp, summary.cpp).
  void ImportQuestions();
  void OpenTextFile();
  bool LoadBankCounts();
  void ImportOneQuestion();
  void ResetImportQuestion();
  void ShowImportedQuestion();
  void ShowHeaderRows();
  void ShowBlockText();

  // Reading the text file (textread.cpp, keyline.cpp, append.cpp,
  // layout1.cpp, layout2.cpp).
  void ReadFormat1Question();
  void Format1Text();
  void Format1Tail();
  void ReadFormat2Question();
  bool Format2Break();
  void Format2KeyPart(bool word_is_text);
  bool ReadTextLine();
  bool at_end();
  void TrimLine(std::string& text);
  void GetFirstWord(bool upper);
  void DropFirstWord();
  void ParseSectionHeading();
  void ParseAttributeLine();
  void RemoveCorrectKeywords(std::string& upper);
  bool ReadAnswerBlock();
  bool ReadRationaleBlock();
  void ReadBlock(int number);
  void AppendTextLine();
  bool AppendPiece(std::string& text);
  bool stem_has_text();
  static std::string stored_line(int block, int line);
  bool word_in_search() const;

  // Normalising and checking (normalise.cpp).
  void NormaliseAttributes();
  void CheckCorrectAnswer();
  void AskCorrectAnswer(char last);

  // The error trap (errors.cpp).
  bool ImportErrorHandler(int error_number);
  bool WaitEnterOrEsc();
  [[noreturn]] void GenericError(int error_number, int failed_step);

  // Screen helpers (screenio.cpp).
  void normal();
  void inverse();
  void put(int row, int col, const std::string& text);
  void blank(int row, int col, int count);

  TextSource text_file;
  LineEditor editor{[this](int n) { at(n); }};
};
