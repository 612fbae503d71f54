// A whole run of the older-format importer on the headless screen, in a
// temporary working folder with the source drive D: (or the diskette drive
// A:) and the bank drive B:, with scripted keys.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "library/question.h"
#include "newfile/qbaccess.h"
#include "newfile/qbfields.h"
#include "newfile/qbname.h"
#include "palinor/legacyfixture.h"
#include "palinor/palinor.h"
#include "platform/faultplan.h"
#include "platform/headless.h"
#include "platform/heap.h"
#include "platform/keys.h"
#include "support/tempdrive.h"

// What a saved record holds, read back by the library.
struct SavedRecord {
  int type = 0;
  std::string topic, correct, refer;
  int difficulty = 0;
  std::vector<std::vector<std::string>> blocks;  // 12 blocks of lines
};

class PalinorRun : public ::testing::Test {
 protected:
  TempDrive drive;
  HeadlessSession s;
  std::shared_ptr<std::vector<std::string>> watched_;

  PalinorRun() {
    drive.map_drive('A', "A");
    drive.map_drive('B', "B");
    drive.map_drive('D', "D");
    s.polls_idle(true);
  }
  void TearDown() override {
    dos_fault_clear();
    heap_fail_request(0);
    palinor_step_probe = nullptr;
  }

  // Runs, restarts included, until the program ends (true) or the scripted
  // keys run out (false), the screen then showing where the program waits.
  bool run() {
    for (;;) {
      try {
        Palinor program;
        program.run();
      } catch (const PalinorRestart&) {
        continue;
      } catch (const PalinorExit&) {
        return true;
      } catch (const HeadlessKeysExhausted&) {
      }
      return false;
    }
  }

  // Calls fn when the step is passed for the nth time.
  void on_step(int step, int nth, std::function<void()> fn) {
    auto count = std::make_shared<int>(0);
    palinor_step_probe = [=](int passed) {
      if (passed == step && ++*count == nth) fn();
    };
  }

  // Every text that a row shows at the steps of the run, in order, each
  // change once; the probe replaces any other.
  std::vector<std::string>& watch(const HeadlessSession& session, int r) {
    auto seen = std::make_shared<std::vector<std::string>>();
    watched_ = seen;
    palinor_step_probe = [seen, &session, r](int) {
      const std::string text = session.text(r - 1);
      if (!text.empty() && (seen->empty() || seen->back() != text)) seen->push_back(text);
    };
    return *seen;
  }

  // Keys from the title screen to the source-file field of a kind.
  void to_source_field(char format, char drive_letter = 'D') {
    s.type(std::string("II") + drive_letter + format);
  }
  // Keys that leave the source field back to the end of the program.
  void then_quit() { s.type("\r\rQ"); }

  std::string row(int r) const { return s.text(r - 1); }
  std::uint8_t attr(int r, int c) const { return s.attr(r - 1, c - 1); }

  int count(const std::string& bank, bool references) {
    int nq = 0, nr = 0, nf = 0;
    qb_load_counts(bank, 0, nq, nr, nf);
    return references ? nr : nq;
  }

  SavedRecord saved(const std::string& bank, int number, bool reference = false) {
    SavedRecord r;
    EXPECT_EQ(qb_load_question(bank, 0, number, reference ? 1 : 0), 1) << bank << " " << number;
    r.type = qb_get_qtype();
    r.topic = TopicStr();
    r.correct = Correct();
    r.refer = ReferStr();
    r.difficulty = Q.Difficulty;
    r.blocks.resize(12);
    for (int b = 1; b <= 12; ++b)
      for (int k = 1; k <= BlockLe(b); ++k) r.blocks[static_cast<std::size_t>(b - 1)].push_back(GetLine(b, k));
    return r;
  }
};
