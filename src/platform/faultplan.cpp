/*
 * Decides which file operation fails and when, in state shared by the whole process. Two tables
 * indexed by operation kind hold a planned error and a planned call, each with its own count. An
 * operation reports to dos_fault_hit, which runs a due call, counts, then returns the error;
 * dos_fault_part tells a failed write how much to write first.
 */
#include "platform/faultplan.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr int kKinds = static_cast<int>(DosFaultOp::Count);

struct Plan {
  int nth = 0;
  int error = 0;
  int count = 0;
  std::size_t part = 0;
  bool half = false;
};

struct Call {
  int nth = 0;
  int count = 0;
  std::function<void()> fn;
};

std::array<Plan, kKinds> plans{};
std::array<Call, kKinds> calls{};

// The call is taken out of the plan before it runs, so that the file
// operations it does itself do not call it again.
void run_call(DosFaultOp op) {
  Call& call = calls[static_cast<int>(op)];
  if (!call.fn || ++call.count != call.nth) return;
  const std::function<void()> fn = std::move(call.fn);
  call = Call{};
  fn();
}

}  // namespace

void dos_fault_plan(DosFaultOp op, int nth, int error_number) {
  Plan& plan = plans[static_cast<int>(op)];
  // The fresh Plan restarts the count at 0; with an nth of 0 operations are counted but none
  // fails.
  plan = Plan{nth, error_number, 0};
}

void dos_fault_plan_part(int nth, std::size_t bytes, int error_number) {
  plans[static_cast<int>(DosFaultOp::Write)] = Plan{nth, error_number, 0, bytes};
}

void dos_fault_plan_half(int nth, int error_number) {
  plans[static_cast<int>(DosFaultOp::Write)] = Plan{nth, error_number, 0, 0, true};
}

std::size_t dos_fault_part(std::size_t n) {
  const Plan& plan = plans[static_cast<int>(DosFaultOp::Write)];
  // Half of a 7-byte write is 3 bytes; a planned part of 10 bytes is cut to 4 in a 4-byte write.
  return plan.half ? n / 2 : std::min(plan.part, n);
}

void dos_fault_plan_call(DosFaultOp op, int nth, std::function<void()> fn) {
  calls[static_cast<int>(op)] = Call{nth, 0, std::move(fn)};
}

void dos_fault_clear() {
  plans = {};
  calls = {};
}

int dos_fault_count(DosFaultOp op) { return plans[static_cast<int>(op)].count; }

int dos_fault_hit(DosFaultOp op) {
  run_call(op);
  Plan& plan = plans[static_cast<int>(op)];
  ++plan.count;
  return (plan.nth > 0 && plan.count == plan.nth) ? plan.error : 0;
}
