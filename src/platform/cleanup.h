// Clean-ups that must run on every way out of a program, a signal included
// (a staging folder holding students' names must not outlive the run).
//
// A clean-up runs inside a signal handler when the program is ended by
// SIGINT, SIGQUIT, SIGTERM or SIGHUP, so it may only do what is safe there:
// unlink or rmdir host paths prepared beforehand; no allocation, no stdio.
#pragma once

// Registers fn(context); returns its id, or -1 when the table (8 entries) is
// full.
int cleanup_register(void (*fn)(void* context), void* context);
// Forgets a clean-up without running it (its owner has cleaned up itself).
void cleanup_unregister(int id);
// Runs every registered clean-up once, newest first, and forgets them.
// Safe to call from a signal handler.
void cleanup_run_all();
