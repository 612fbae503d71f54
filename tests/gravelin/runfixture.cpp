/*
 * Scripts the importer's keyboard, runs it, and turns the banks it leaves into text lines a test
 * can compare. An import writes the text file, queues the keys for the form, the answers and the
 * final quit, and only then starts the run. Reading back goes through the global question Q,
 * loaded and cleared record by record. Step actions pile up in one list that a single probe walks.
 */
#include "gravelin/gravelinrun.h"

#include "library/question.h"
#include "newfile/qbaccess.h"
#include "newfile/qbfields.h"
#include "newfile/qbname.h"

std::vector<std::string> saved_record(const std::string& bank, int number, int kind) {
  if (qb_load_question(bank, 0, number, kind) != 1) return {"unreadable"};
  std::vector<std::string> out;
  out.push_back(std::to_string(qb_get_qtype()) + " " + (Q.Correct ? std::string(1, Q.Correct) : "-") + " " +
                std::to_string(Q.Difficulty) + "|" + TopicStr() + "|" + ReferStr() + "|" + PageStr() + "|" +
                ScramRa());
  for (int b = 1; b <= 12; ++b) {
    for (int n = 1; n <= qb_block_length(b); ++n) {
      // The call with an empty buffer serves only to get the length, which sizes the string for
      // the second call. Blocks and lines count from 1 here but from 0 in the copy.
      const int length = qb_copy_line(Q, b - 1, n - 1, {});
      std::string text(static_cast<std::size_t>(length), '\0');
      qb_copy_line(Q, b - 1, n - 1, text);
      out.push_back(std::to_string(b) + ":" + text);
    }
  }
  qb_clear_question();
  return out;
}

std::vector<std::vector<std::string>> saved_bank(const std::string& bank) {
  int nquest = 0, nref = 0, nflagged = 0;
  std::vector<std::vector<std::string>> out;
  if (qb_load_counts(bank, 0, nquest, nref, nflagged) != 1) return out;
  for (int k = 0; k < nquest; ++k) out.push_back(saved_record(bank, k, 0));
  for (int k = 0; k < nref; ++k) out.push_back(saved_record(bank, k, -1));
  return out;
}

int GravelinRun::run() {
  try {
    return gravelin_run();
  } catch (const HeadlessKeysExhausted&) {
    return -1;
  }
}

void GravelinRun::fill_form(const std::string& name, const std::string& extension, int layout,
                            const std::string& bank) {
  s.type("I\r" + name + "\r" + extension + "\r");
  s.keys({BIOS_BACKSPACE});
  s.type(std::to_string(layout) + "\r");
  if (!bank.empty()) {
    // One backspace per character of the offered name: for Q.TXT into BANK, one removes the Q
    // before BANK is typed.
    for (std::size_t k = 0; k < name.size(); ++k) s.keys({BIOS_BACKSPACE});
  }
  s.type(bank + "\r");
}

int GravelinRun::import(const std::string& text, int layout, const std::string& answers, const std::string& bank,
                        const std::string& file) {
  drive.write(file, text);
  const std::size_t dot = file.find('.');
  fill_form(file.substr(0, dot), dot == std::string::npos ? "" : file.substr(dot + 1), layout, bank);
  s.type(answers);
  s.type("q");
  return run();
}

void GravelinRun::on_step(int step, std::function<void()> action) {
  step_actions.emplace_back(step, std::move(action));
  gravelin_step_probe = [this](int passed) {
    for (auto& [step_number, act] : step_actions)
      if (step_number == passed) act();
  };
}

void GravelinRun::capture_at(int step) {
  on_step(step, [this] {
    // Cleared first, so a step passed twice leaves 25 rows, not 50.
    captured.clear();
    for (int r = 1; r <= 25; ++r) captured.push_back(row(r));
  });
}
