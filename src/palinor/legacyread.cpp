#include "palinor/legacyread.h"

#include "newfile/qbaccess.h"
#include "newfile/qbfields.h"
#include "palinor/legacywrap.h"

void legacy_fill_question(const LegacyKind& kind, const LegacyRecord& record, const TopicsTable& topics) {
  qb_set_topic(topics_name(topics, record.topic));
  qb_set_difficulty(record.difficulty);
  if (kind.has_correct) qb_set_correct(record.correct);
  qb_set_refer(record.refer);
  int block = 0;
  for (const std::string& text : record.blocks) {
    ++block;
    // A line that memory cannot hold is left out; the block keeps the
    // lines it got.
    for (const std::string& line : legacy_rewrap(text)) qb_add_line(block, line, std::string(line.size(), '\0'));
  }
}
