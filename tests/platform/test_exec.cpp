/*
 * Checks that starting a program replaces the running process, and that a failed start returns a
 * DOS error number to the caller.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/doserror.h"
#include "platform/dosexec.h"
#include "support/tempdrive.h"

TEST(DosExec, HandsOverToTheProgramInTheCurrentDirectory) {
  TempDrive drive;
  drive.write("Corvale.Exe", "#!/bin/sh\necho \"started $# $0\" > started.txt\n");
  ::chmod(drive.host("Corvale.Exe").c_str(), 0755);
  // A successful start never returns, so it runs in a child; exit status 99 would mean that the
  // call came back.
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dos_exec_replace("CORVALE.EXE");
    ::_exit(99);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // A script's interpreter sees the host file as $0; no arguments follow.
  EXPECT_EQ(drive.read("started.txt"), "started 0 " + drive.host("Corvale.Exe") + "\n");
}

TEST(DosExec, ReportsWhyItCouldNotStart) {
  TempDrive drive;
  EXPECT_EQ(dos_exec_replace("CORVALE.EXE"), DOS_FILE_NOT_FOUND);
  // The file is written without execute permission, which gives a different error from a missing
  // file.
  drive.write("CORVALE.EXE", "not executable");
  EXPECT_EQ(dos_exec_replace("CORVALE.EXE"), DOS_PERMISSION_DENIED);
  EXPECT_EQ(dos_exec_replace("..\\CORVALE.EXE"), DOS_TOO_MANY_FILES) << "only a plain name";
}
