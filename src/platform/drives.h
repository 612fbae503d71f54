// Drive letters on host folders, and the one place that turns a DOS path text
// into a host path.
//
// A drive letter maps to a host folder through DOS_DRIVE_<letter>. The current
// drive is the mapped drive whose folder holds the working directory (the
// deepest one), else C:, whose root is then the working directory. A letter
// that is neither mapped nor that unmapped current drive is not ready (71).
#pragma once

#include <string>
#include <string_view>

enum class DosResolve {
  Existing,  // every name must exist
  ForCreate, // the last name may be new: it takes the upper-case spelling
};

// Resolves a DOS path ("A:", "C:\TESTS\", "B:CHEM1.QB", ".\Exams.Ndx",
// "SUB\X.XF") to a host path. Separators are \ and /; "." and ".." never climb
// above the drive's root; each name must be a valid DOS name (else 67). Names
// are found case-insensitively, an exact match first. Returns 0 or a DOS
// error number (53 not found, 67 bad name or too long, 71 drive not ready).
int dos_resolve(std::string_view dos_path, DosResolve mode, std::string& host_path);

// Like dos_resolve, but the last name may be a wildcard pattern, which is
// returned apart (upper case) with the host folder resolved.
int dos_resolve_pattern(std::string_view dos_pattern, std::string& host_dir, std::string& pattern);

// The current drive letter, upper case ('C').
char dos_current_drive();

// The current drive and directory as DOS text: "C:\" at a drive's root,
// "C:\TESTS\UNIT1" below it (no trailing backslash).
std::string dos_current_dir();

// The host folder of a drive letter, or empty when the drive is not ready.
std::string dos_drive_root(char letter);

// Forgets the host folders found for the drive letters (tests that remove and
// make folders under the same names).
void dos_drives_reset();
