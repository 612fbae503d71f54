// The fault sweep: an operation run again and again with each of its opens,
// creations, reads, writes, renames and allocations failing in turn, the
// files read back after each failure as the user's next run would read them,
// and the user's next steps (another save, the failed one again) tried.
#pragma once

#include <functional>
#include <map>
#include <string>

// How the files read: each unit (a record's header, one of its blocks, a
// count, a list entry, a whole small file) by a name, as a reader finds it.
using SweepState = std::map<std::string, std::string>;

struct SweepCase {
  std::string name;
  std::function<void()> setup;        // makes the files the operation works on
  std::function<bool()> run;          // the operation; true when it reports success
  std::function<bool()> other;        // a save of another record, as a user goes on
  std::function<SweepState()> read;   // every unit of the files
  // Units of a record that a rewrite changes piece by piece (which blocks a
  // record has): when they were there before, any readable value will do.
  std::function<bool(const std::string& key)> mixes = [](const std::string&) { return false; };
};

// Whether each write also fails as on a disk that fills during it: half of
// it written, then disk full.
enum class SweepWrites { Whole, AlsoHalf };

// Runs the case once without faults, then once per fault point, and checks
// after each failure: the failure was reported (an allocation may instead
// be done without, if the result reads the same); each unit reads as before
// the operation or as after it, and every unit as before when memory ran
// out; no tracked block is left; and the other save and the operation both
// succeed, leaving the files as the two saves leave them without a fault.
void sweep(const SweepCase& c, SweepWrites writes = SweepWrites::Whole);
// Every regular file of the working folder with its bytes, as units.
SweepState sweep_folder_state();
