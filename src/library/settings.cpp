/*
 * Defines the program-wide settings record and hands its exam and bank directories to the
 * file-name operations during static initialisation; Settings is defined first so that its
 * defaults are in place by then.
 */
#include "library/settings.h"

#include "library/deffield.h"
#include "newfile/qbname.h"

SettingsRecord Settings;

namespace {
// The operations by file name take their directories from this record.
[[maybe_unused]] const bool directories_bound = (qb_set_directories(Settings.examDir, Settings.bankDir), true);
}  // namespace

std::string& def_trim(std::string& text) {
  constexpr std::string_view kWhite = " \t\n\v\f\r";
  std::size_t last = text.find_last_not_of(kWhite);
  // Text of white space alone has no last character to keep and becomes empty.
  if (last == std::string::npos) {
    text.clear();
    return text;
  }
  text.erase(last + 1);
  text.erase(0, text.find_first_not_of(kWhite));
  return text;
}

void def_set_bank_dir(std::string_view text) { def_put_text(Settings.bankDir, def_text_part(text)); }
