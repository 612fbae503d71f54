/*
 * Runs one operation many times, each time with a single planned fault, and judges the files it
 * leaves. The sweep first records fault-free readings: before the operation, after it, and after
 * the other save followed by the operation. For each fault kind it then raises the fault's
 * position from 1 until a run ends without meeting it, putting the starting files back before each
 * try. Faults are switched off before the files are read, so the reading and the follow-up saves
 * run undisturbed.
 */
#include "faultsweep.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "alloc/dalloc.h"
#include "platform/dosfile.h"
#include "platform/faultplan.h"
#include "platform/heap.h"
#include "support/tempdrive.h"

namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

// The regular files of the working folder with their bytes.
Files folder_files() { return files_in_folder(fs::current_path().string()); }

// Files that a failed run left behind go too, since the folder is emptied first. Subfolders stay.
void restore(const Files& files) {
  for (const auto& entry : fs::directory_iterator(fs::current_path()))
    if (entry.is_regular_file()) fs::remove(entry.path());
  for (const auto& [name, bytes] : files) std::ofstream(name, std::ios::binary) << bytes;
  dos_stamps_reset();  // written behind the file layer's back
}

// After a run under heap_fail_request(n): whether its failing request came
// during the run. If it did not, one of n probes meets it.
bool allocation_failed(long n) {
  // With n = 5 and a run that made 3 requests, the second probe is the fifth request and gets
  // null, so the answer is false. Had the run made 5 or more, all five probes succeed.
  bool came = true;
  for (long i = 0; i < n && came; ++i) {
    void* probe = dmalloc(1, "probe", "SWEEP", __LINE__);
    came = probe != nullptr;
    if (probe != nullptr) dfree(probe, "probe", "SWEEP", __LINE__);
  }
  heap_fail_request(0);
  return came;
}

// An absent unit gives nullopt, which stays distinct from a unit with an empty value.
std::optional<std::string> unit(const SweepState& state, const std::string& key) {
  const auto found = state.find(key);
  return found == state.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::string shown(const std::optional<std::string>& value) { return value ? "'" + *value + "'" : "(none)"; }

// Every unit reads as before or as after (only as before when asked).
void expect_old_or_new(const SweepCase& c, const SweepState& now, const SweepState& before, const SweepState& after,
                       bool only_before, const std::string& where) {
  // The keys of all three states are joined, so a unit that vanished or that belongs to neither
  // state is checked as well.
  SweepState keys = before;
  keys.insert(after.begin(), after.end());
  keys.insert(now.begin(), now.end());
  for (const auto& [key, ignored] : keys) {
    const auto got = unit(now, key), old = unit(before, key), fresh = unit(after, key);
    // The looser rule needs the unit both before and now: losing it still counts as a failure.
    if (got && old && !only_before && c.mixes(key)) continue;
    EXPECT_TRUE(got == old || (!only_before && got == fresh))
        << where << ": " << key << " reads " << shown(got) << ", before " << shown(old) << ", after " << shown(fresh);
  }
}

struct FaultKind {
  const char* name;
  std::optional<DosFaultOp> op;  // none: the heap
  int error;                     // the DOS error number it fails with
  bool half = false;             // a write that writes half its bytes first
};

const FaultKind kFaults[] = {
    {"open", DosFaultOp::Open, 57},
    {"create", DosFaultOp::Create, 61},
    {"read", DosFaultOp::Read, 57},
    {"write", DosFaultOp::Write, 61},
    {"half a write", DosFaultOp::Write, 61, true},
    {"rename", DosFaultOp::Rename, 61},
    {"allocation", std::nullopt, 0},
};

// The half flag is tested before the general case, as its entry also carries the Write operation.
void plan(const FaultKind& fault, int point) {
  if (!fault.op) {
    heap_fail_request(point);
  } else if (fault.half) {
    dos_fault_plan_half(point, fault.error);
  } else {
    dos_fault_plan(*fault.op, point, fault.error);
  }
}

constexpr int kMostPoints = 5000;

}  // namespace

void sweep(const SweepCase& c, SweepWrites writes) {
  SCOPED_TRACE(c.name);
  dos_fault_clear();
  heap_fail_request(0);
  c.setup();
  const Files base = folder_files();
  const SweepState before = c.read();
  ASSERT_TRUE(c.run()) << "without a fault";
  const SweepState after = c.read();
  // The other save must start from the same files as it will after a failed run.
  restore(base);
  ASSERT_TRUE(c.other()) << "the other save, without a fault";
  ASSERT_TRUE(c.run()) << "after the other save, without a fault";
  const SweepState both = c.read();
  // Blocks held by the setup belong to this baseline, as setup is not repeated.
  const std::size_t blocks = heap_blocks_in_use();

  for (const FaultKind& fault : kFaults) {
    if (fault.half && writes != SweepWrites::AlsoHalf) continue;
    int point = 1;
    for (; point <= kMostPoints; ++point) {
      restore(base);
      plan(fault, point);
      const bool ok = c.run();
      // With 4 writes in the operation, points 1 to 4 are hit and point 5 ends the loop.
      const bool hit = fault.op ? dos_fault_count(*fault.op) >= point : allocation_failed(point);
      dos_fault_clear();
      if (!hit) {
        EXPECT_TRUE(ok) << "no " << fault.name << " failed, yet the operation failed";
        break;
      }
      const std::string where = std::string(fault.name) + " " + std::to_string(point) + " failing";
      if (fault.op) {
        EXPECT_FALSE(ok) << where << ": reported as success";
      }
      EXPECT_EQ(heap_blocks_in_use(), blocks) << where << ": tracked blocks left";
      if (ok) {
        EXPECT_EQ(c.read(), after) << where << ": done without it, yet not as without a fault";
      } else {
        expect_old_or_new(c, c.read(), before, after, !fault.op, where);
        // Same order as in the run that gave `both`, or the final states could not be compared.
        EXPECT_TRUE(c.other()) << where << ": the other save then fails";
        EXPECT_TRUE(c.run()) << where << ": the retry fails";
        EXPECT_EQ(c.read(), both) << where << ": after the other save and the retry";
      }
      if (::testing::Test::HasFailure()) return;  // one failing point tells enough
    }
    EXPECT_LE(point, kMostPoints) << fault.name << ": the sweep did not end";
  }
  restore(base);
}

SweepState sweep_folder_state() {
  SweepState s;
  for (const auto& [name, bytes] : folder_files()) s["file " + name] = bytes;
  return s;
}
