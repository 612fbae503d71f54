// The settings record and the two settings files that fill it: the authoring
// program's "CORVALE4.DEF" (read only) and the test-taking defaults
// "TESSALY.DEF" (written onto test disks, read by the test-taking program).
//
// Texts are zero-terminated and hold at most one character less than their
// field. Directories are prefixes: a file's path is the directory text followed
// directly by the file name, so a directory ends with a drive colon or a
// backslash.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Fields in the order of the record; the initialisers are the defaults, in
// force until a file is read. The comments name the lines of "CORVALE4.DEF".
struct SettingsRecord {
  std::uint8_t color = 0;         // 1: background colour of the screens
  char examDir[128] = "A:";       // 2: exam files (.XF)
  char bankDir[128] = "B:";       // 3: question banks (.QB)
  char gradeDir[128] = "B:";      // 4: gradebooks (.GB)
  char spareDir[128] = "B:";      // 5
  char indexDir[128] = "A:";      // 6: Exams.Ndx and Question.Ndx
  std::int16_t numsA[3] = {};     // 17-19
  char topicLabel[16] = "Topic";  // 20
  char diffLabel[16] = "Difficulty";  // 23
  char topicShort[10] = "Topic";  // 21
  char diffShort[10] = "Diff.";   // 24
  char topicKey = 'T';            // 22: first character
  char diffKey = 'D';             // 25: first character
  std::int16_t numsB[14] = {0, 0, 0, 1, 4, 3, 5, 1, 0, 1, 1, 1, 1, 1};  // 26-39
  char textA[8] = "ALL";          // 40
  std::int16_t numC = 10;         // 41
  // 52-63 into entries 1 to 12: the grade scale in tenths of a percent.
  std::int32_t cutOff[13] = {0, 600, 630, 670, 700, 730, 770, 800, 830, 870, 900, 930, 970};
  std::int16_t numsD[2] = {1, 1};  // 64-65
  char textB[5] = ".520";          // 66
  char textC[10] = "";             // 67
  std::int16_t numsE[8] = {1, 9600, 3, 8, 1, 0, 1000, 50};  // 68-75
  char keyText[10][30] = {};       // 86-95: function keys, CR where the file has 3
  char linesA[40][80] = {};        // 96-135
  char linesB[5][80] = {};         // 136-140
  char linesC[5][80] = {"                                  Page PG#"};  // 141-145
  std::int16_t numF = 0;           // 42
  std::int16_t angleMode = 0;      // 43: 0 degrees, else radians
  char globalDefs[50][80] = {};    // 146-195: global formula variables
  std::int16_t numsG[6] = {0, 0, 1, 0, 0, 1};  // 44-49
};

// The program's settings record.
extern SettingsRecord Settings;

// Reads "CORVALE4.DEF" from the current directory into the record by its line
// map. A file that cannot be opened leaves the record unchanged; lines past
// the end of the file read as empty lines.
void def_read_corvale(SettingsRecord& settings);

// Reads the 59 lines of a "TESSALY.DEF" at the DOS path into the record. A
// file that cannot be opened leaves the record unchanged.
void def_read_tessaly(SettingsRecord& settings, std::string_view path);

// Writes the 59 lines of "TESSALY.DEF" with CR LF line ends to the file at
// the DOS path: into a new file beside it, which replaces the old one only
// when it is whole (the disk needs room for both). True only when the new
// file is in place; otherwise the old one stays as it was and no temporary
// file is left. A disk builder tells the user.
bool def_write_tessaly(const SettingsRecord& settings, std::string_view path);

// Removes leading and trailing blanks, tabs, line feeds, vertical tabs, form
// feeds and carriage returns in place; returns the text.
std::string& def_trim(std::string& text);

// Start-up of the importers: reads "CORVALE4.DEF" into Settings and zeroes the
// current question.
void def_init_corvale();

// Start-up of the test-taking program: reads "TESSALY.DEF" from the current
// directory, makes that directory the exam, bank and index directory, and
// zeroes the current question.
void def_init_tessaly();

// Zeroes every field of the current question.
void def_init_question();

// Copies a text, up to its zero character, into Settings.bankDir (cut to the
// field).
void def_set_bank_dir(std::string_view text);
