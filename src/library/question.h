// The QUESTION procedures: the screen programs read and change the current
// question Q through these, in their own string type. A getter fills a buffer
// of a fixed size (5, 20, 30 or 80 characters), keeps as many characters as
// the library reports and, for header fields, drops trailing zero characters.
//
// Block numbers are 1 to 12 and line numbers start at 1. A setter's text may
// end with the zero character the programs append; it ends there.
//
// The module has an error trap of its own. AddLine, ClearQue, GetLine,
// ReplaceB and ReplaceL install it on entry; once installed it handles every
// run-time error inside any procedure of the module for the rest of the run:
// it shows its message on row 25, waits for Enter, clears the screen and ends
// the program by throwing QuestionTrapEnd.
#pragma once

#include <array>
#include <stdexcept>
#include <string>

// The lines of one block that the host program hands to ReplaceB: entries 1
// to 180 (entry 0 is not used); an empty text marks the end of the lines.
constexpr int QUESTION_LINES = 180;
extern std::array<std::string, QUESTION_LINES + 1> LineTexts;
extern std::array<std::string, QUESTION_LINES + 1> LineAttrs;

// The name text of the last procedure entered ("GetLine", "Page$", ...).
extern std::string ProcName;

// Thrown by the error trap to end the program once the user pressed Enter;
// the program's main returns when it arrives. Not a RunError, so that no
// program's own error handler takes it.
struct QuestionTrapEnd : std::runtime_error {
  QuestionTrapEnd() : std::runtime_error("QUESTION error trap ended the program") {}
};

// Removes the trailing zero characters of s (zero characters elsewhere stay)
// and returns the shortened value.
std::string StripNulls(std::string& s);

int AddLine(int block, const std::string& text, const std::string& attrs);  // 1 added, 0 out of memory
int BlockLe(int block);                                                    // lines in the block
void ClearQue();                                                           // empties Q, keeps its type
std::string Correct();   // the correct-answer letter, empty when there is none
std::string Difficu();   // the difficulty as decimal text
std::string GetAttr(int block, int line);  // the line's attribute bytes, zero bytes kept
std::string GetLine(int block, int line);  // the line's text, at most 80 characters
std::string PageStr();   // Page$
std::string ReferStr();  // Refer$
std::string ScramRa();   // the scramble range
std::string TopicStr();  // Topic$
// Replaces the block's lines by LineTexts/LineAttrs entries 1 to count (at
// most 180), stopping at an empty text; when memory runs out it tells the
// user (QuestionTextFull) and the block keeps the lines added so far.
void ReplaceB(int block, int count);
void ReplaceL(int block, int line, const std::string& text, const std::string& attrs);
void SetCorre(const std::string& text);
void SetQType(int type);

// The out-of-memory message for question text on row 25; waits for Enter.
void QuestionTextFull();
