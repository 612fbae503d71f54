// Runs the test-taking program from its first step until it waits for a key
// the session does not hold, ends or asks to start again; then frees the
// current question, which stays until the next start would clear it.
#pragma once

#include "newfile/qbaccess.h"
#include "newfile/qbfree.h"
#include "platform/headless.h"
#include "tessaly/tessaly.h"

inline void fuzz_run_tessaly() {
  Tessaly program;
  try {
    program.run();
  } catch (const HeadlessKeysExhausted&) {
  } catch (const TessalyExit&) {
  } catch (const TessalyRestart&) {
  }
}

inline void fuzz_free_question() { qb_free_question(Q); }
