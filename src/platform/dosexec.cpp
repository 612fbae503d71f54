/*
 * Replaces the running process with a program from the current directory, calling the registered
 * hooks so that the screen is given up before the attempt and taken back if execv returns.
 */
#include "platform/dosexec.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/doserror.h"
#include "platform/dosname.h"
#include "platform/drives.h"

namespace {
DosHandoverHooks hooks;
}

void dos_set_handover_hooks(const DosHandoverHooks& h) { hooks = h; }

int dos_exec_replace(std::string_view program_name) {
  // Only a plain name: the program is looked for in the current directory.
  if (!dos_valid_name(program_name)) return DOS_TOO_MANY_FILES;
  std::string host;
  if (int err = dos_resolve(program_name, DosResolve::Existing, host)) return err;
  if (::access(host.c_str(), X_OK) != 0) return dos_error_from_errno(errno);
  if (hooks.before) hooks.before();
  std::string arg0(program_name);
  char* const argv[] = {arg0.data(), nullptr};
  ::execv(host.c_str(), argv);
  // errno is read before the failure hook runs, since the hook's own calls may change it.
  int err = dos_error_from_errno(errno);
  if (hooks.after_failure) hooks.after_failure();
  return err;
}
