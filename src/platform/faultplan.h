// A fault plan for tests: make the n-th open, create, read, write, delete or
// rename after the plan is set fail with a given DOS error number (a write
// may first write part of its bytes), or call a test's function there.
#pragma once

#include <cstddef>
#include <functional>

enum class DosFaultOp { Open, Create, Read, Write, Delete, Rename, Count };

// Makes the nth (1-based) operation of this kind from now on fail with the
// error number. Several faults may be planned at once; one per kind.
void dos_fault_plan(DosFaultOp op, int nth, int error_number);
// Makes the nth write from now on write only its first `bytes` bytes and
// then fail with the error number, as a disk that fills during a write.
// It replaces a planned write fault.
void dos_fault_plan_part(int nth, std::size_t bytes, int error_number);
// The same with the first half of the write's bytes (rounded down), so that
// a write of any length writes part of itself and then fails.
void dos_fault_plan_half(int nth, int error_number);
// Makes the nth operation of this kind from now on first call fn, as a
// signal that comes just then would run its handler (a test runs the
// clean-ups there and looks at the files). One call per kind, counted apart
// from the planned faults; a fault planned for the same operation still
// fails it after the call.
void dos_fault_plan_call(DosFaultOp op, int nth, std::function<void()> fn);
// Forgets every planned fault and the counts.
void dos_fault_clear();
// How many operations of the kind have run since the plan was set or cleared.
int dos_fault_count(DosFaultOp op);

// Called by the file services: counts the operation and returns the error
// number to fail it with, or 0.
int dos_fault_hit(DosFaultOp op);
// How many of its n bytes the write just failed by dos_fault_hit writes
// first (0 for a write that fails whole).
std::size_t dos_fault_part(std::size_t n);
