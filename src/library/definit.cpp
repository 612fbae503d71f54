// The programs' start-up routines for the settings record and the current
// question.
#include <string>

#include "library/deffield.h"
#include "library/settings.h"
#include "newfile/qbaccess.h"
#include "newfile/qbfree.h"
#include "platform/drives.h"

namespace {
constexpr std::size_t kDirMax = 79;
}

void def_init_question() { qb_free_question(Q); }

void def_init_corvale() {
  def_read_corvale(Settings);
  def_init_question();
}

// A current directory whose text does not fit is never cut (that would name
// another directory): the empty text names the current directory itself.
void def_init_tessaly() {
  std::string dir = dos_current_dir();
  if (dir.size() > kDirMax)
    dir.clear();
  else if (dir.empty() || dir.back() != '\\')
    dir += '\\';
  def_read_tessaly(Settings, dir + "TESSALY.DEF");
  def_put_text(Settings.indexDir, dir);
  def_put_text(Settings.examDir, dir);
  def_put_text(Settings.bankDir, dir);
  def_init_question();
}
