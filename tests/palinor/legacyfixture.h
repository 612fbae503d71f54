// Older question records as the tests write them: text lines joined with
// CR LF, padded with zero bytes to the kind's record length.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "palinor/legacyfile.h"

inline std::string legacy_lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// One record of the kind: its lines, then zero padding (cut when too long).
inline std::string legacy_record(int type, const std::vector<std::string>& lines) {
  std::string bytes = legacy_lines(lines);
  bytes.resize(legacy_kind(type)->record_length, '\0');
  return bytes;
}

// The end marker of a block that has fewer than 12 lines.
inline const std::string LEGACY_END(1, LEGACY_BLOCK_END);

// A whole record of the kind: header lines, then each block as one text
// line and its marker.
inline std::string legacy_question(int type, const std::string& topic, const std::string& refer,
                                   std::initializer_list<std::string> blocks, const std::string& correct = "A") {
  const LegacyKind& kind = *legacy_kind(type);
  std::vector<std::string> lines{kind.extension, topic, "2"};
  if (kind.has_correct) lines.push_back(correct);
  if (kind.has_unused_line) lines.push_back("unused");
  lines.push_back(refer);
  for (const std::string& text : blocks) {
    lines.push_back(text);
    lines.push_back(LEGACY_END);
  }
  return legacy_record(type, lines);
}
