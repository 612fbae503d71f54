/*
 * Turns a test's counts into the score text and packs it with name and number into one record, cut
 * and padded to a fixed size.
 */
#include "tessaly/resultrecord.h"

#include "platform/rtnumber.h"

std::string result_score_text(int correct, int total) {
  const float fraction = total > 0 ? static_cast<float>(correct) / static_cast<float>(total) : 0.0f;
  return rt_str_single(fraction * 100.0f) + " ";
}

std::string result_record_encode(std::string_view name, std::string_view id, std::string_view score) {
  std::string record;
  record.append(name.substr(0, RESULT_TEXT_MAX)).append("\r\n");
  record.append(id.substr(0, RESULT_TEXT_MAX)).append("\r\n");
  // With both texts at 56 characters, 116 bytes are used and the score may take 10.
  record.append(score.substr(0, RESULT_RECORD_SIZE - record.size() - 2)).append("\r\n");
  record.resize(RESULT_RECORD_SIZE, ' ');
  return record;
}
