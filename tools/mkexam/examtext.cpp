/*
 * Turns the readable source into an ExamSource. exam_load reads the file and hands its text to
 * exam_parse, which resets the outputs, splits the lines and runs a Parser over them. The parser
 * takes one keyword line at a time, and a keyword that opens a text block consumes the lines up to
 * END itself. Fields and blocks go to the question or reference started last. The first failure
 * ends the run with its message in error.
 */
#include "mkexam/examtext.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// The parser's state during one run; exam and error belong to the caller. Since at is the index of
// the next line, it is also the number, from 1, of the line just read, which fail relies on.
struct Parser {
  std::vector<std::string> lines;
  std::size_t at = 0;
  ExamSource& exam;
  std::string& error;
  // Points into exam.questions or exam.references. Growing a list can move its items, so start
  // sets the pointer again after adding one.
  ExamItem* item = nullptr;
  int next_choice = 1;  // 0-based block of the next CHOICE

  bool fail(const std::string& why) {
    error = "line " + std::to_string(at) + ": " + why;
    return false;
  }

  // The lines up to END.
  bool block(ExamLines& out) {
    // A block given twice replaces its earlier text. Inside a block, blank lines and lines with
    // "#" are text, and only a line that is exactly END closes it; an indented END is text too.
    out.clear();
    while (at < lines.size()) {
      const std::string& line = lines[at++];
      if (line == "END") return true;
      out.push_back(line);
    }
    return fail("a text block has no END");
  }

  ExamItem& start(std::vector<ExamItem>& list, int type) {
    list.emplace_back();
    item = &list.back();
    item->type = type;
    next_choice = 1;
    return *item;
  }

  bool item_block(int blk) {
    if (!item) return fail("a text block outside a question or reference");
    // blk counts from 0. "BLOCK x" arrives as -1, because atoi gives 0 for text that is no number,
    // and is refused here.
    if (blk < 0 || blk > 11) return fail("no such block");
    return block(item->blocks[blk]);
  }

  bool field(const std::string& key, const std::string& value) {
    if (!item) return fail(key + " outside a question");
    // An unknown key returns false with error still empty, while a key outside an item has set a
    // message; line tells the two apart by that.
    if (key == "TOPIC") item->topic = value;
    else if (key == "REFER") item->refer = value;
    else if (key == "PAGE") item->page = value;
    else if (key == "SCRAMBLE") item->scramble = value;
    else if (key == "DIFFICULTY") item->difficulty = std::atoi(value.c_str());
    else if (key == "ANSWER") item->correct = value.empty() ? 0 : value[0];
    else return false;
    return true;
  }

  // "PATH NUMBER": the question NUMBER (from 1) of the bank at PATH.
  bool bank_question(const std::string& value) {
    // The last blank separates the number, so the path itself may contain blanks. For "B:CHEM1.QB
    // 3" the blank is at 10, the number is 3 and the path is the first 10 characters.
    const std::size_t space = value.rfind(' ');
    const int number = space == std::string::npos ? 0 : std::atoi(value.c_str() + space + 1);
    if (number <= 0) return fail("BANK-QUESTION needs a bank and a question number");
    ExamItem& taken = start(exam.questions, 0);
    taken.bank = value.substr(0, value.find_last_not_of(' ', space) + 1);
    taken.bank_number = number;
    return true;
  }

  bool line(const std::string& key, const std::string& value) {
    static const std::map<std::string, int> types = {
        {"CHOICE", 1}, {"TRUEFALSE", 2}, {"SHORT", 3}, {"MATCH", 4}};
    if (key == "EXAM") exam.name = value;
    else if (key == "GLOBAL") {
      if (exam.globals.size() == 50) return fail("more than 50 GLOBAL lines");
      exam.globals.push_back(value);
    }
    else if (key == "DESCRIPTION") exam.description = value;
    else if (key == "INSTRUCTIONS" || key == "SUBTEST-INSTRUCTIONS") {
      // The main instructions keep slot 0 and a subtest's take the next free slot, at least 1.
      // With no INSTRUCTIONS yet, the first subtest's go to slot 1 and slot 0 stays empty.
      std::size_t k = key == "INSTRUCTIONS" ? 0 : std::max<std::size_t>(exam.instructions.size(), 1);
      if (exam.instructions.size() <= k) exam.instructions.resize(k + 1);
      return block(exam.instructions[k]);
    } else if (key == "REFERENCE") {
      start(exam.references, 5).refer = value;
    } else if (key == "QUESTION") {
      auto type = types.find(value);
      if (type == types.end()) return fail("unknown question type " + value);
      start(exam.questions, type->second);
    } else if (key == "BANK-QUESTION") {
      return bank_question(value);
    } else if (key == "SUBTEST") {
      if (!item || item->type == 5) return fail("SUBTEST outside a question");
      item->starts_subtest = true;
    } else if (key == "STEM" || key == "TEXT") {
      return item_block(0);
    } else if (key == "CHOICE") {
      return item_block(next_choice++);
    } else if (key == "FEEDBACK") {
      return item_block(11);
    } else if (key == "BLOCK") {
      return item_block(std::atoi(value.c_str()) - 1);
    } else if (!field(key, value)) {
      return error.empty() ? fail("unknown keyword " + key) : false;
    }
    return true;
  }

  bool run() {
    while (at < lines.size()) {
      std::string text = lines[at++];
      std::size_t first = text.find_first_not_of(" \t");
      if (first == std::string::npos || text[first] == '#') continue;
      text = text.substr(first);
      std::size_t space = text.find(' ');
      std::string key = text.substr(0, space);
      std::string value = space == std::string::npos ? "" : text.substr(text.find_first_not_of(' ', space));
      if (!line(key, value)) return false;
    }
    // Checked only after the last line, so EXAM may also come after the questions.
    if (exam.name.empty()) return fail("no EXAM line");
    if (exam.questions.empty()) return fail("no QUESTION");
    return true;
  }
};

// Removing the CR makes LF and CR LF sources parse alike, so that END is still recognized.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

// text and attrs stay equally long. Marking starts anew with each call, so a "{" left open reaches
// to the end of its line but not into the next.
void exam_split_marks(const std::string& line, std::string& text, std::string& attrs) {
  text.clear();
  attrs.clear();
  bool marked = false;
  for (char c : line) {
    if (c == '{' || c == '}') {
      marked = c == '{';
      continue;
    }
    text += c;
    attrs += marked ? '\x04' : '\0';
  }
}

bool exam_parse(const std::string& text, ExamSource& exam, std::string& error) {
  exam = ExamSource{};
  // line reads an empty error as "no message yet", so an old message must not remain.
  error.clear();
  Parser parser{split_lines(text), 0, exam, error};
  return parser.run();
}

bool exam_load(const std::string& host_path, ExamSource& exam, std::string& error) {
  std::ifstream in(host_path, std::ios::binary);
  if (!in) {
    error = "cannot read " + host_path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (exam_parse(text.str(), exam, error)) return true;
  error = host_path + ": " + error;
  return false;
}
