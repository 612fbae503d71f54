// The TOPICS file of an older disk: a list of topic names, item n naming
// topic n, and the topic number that a record's topic line gives.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/textfile.h"

constexpr int TOPICS_MAX = 100;

// Entries 1 to 100; entry 0 is always empty.
struct TopicsTable {
  std::array<std::string, TOPICS_MAX + 1> name;
  bool loaded = false;
};

// Empties the table and reads the file's items into entries 1, 2, ... until
// the file ends or 100 are filled; the table is loaded when an item was
// read. Failed when a read failed (the entries read so far stay, the table is
// not loaded); End otherwise.
DosLineResult topics_read(DosTextFile& file, TopicsTable& table);

// The topic number of a topic line: the decimal number after any leading
// blanks (digits with at most one point, no other notation), rounded to the
// nearest whole number with halves to even, when it is at least 0.5 and
// below 100.5; else 0, no topic.
int legacy_topic_number(std::string_view line);

// The name the topic line gives; empty for none.
const std::string& topics_name(const TopicsTable& table, std::string_view topic_line);
