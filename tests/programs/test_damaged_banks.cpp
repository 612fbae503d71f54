// Both question importers and a bank they must not add to: its counts are
// negative, or something in it points past its end, where the records of
// the import would go. Each importer shows that it cannot open the file and
// leaves the bank as it was, byte for byte; a sound bank is imported into.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gravelin/gravelin.h"
#include "newfile/qbaccess.h"
#include "newfile/qbfields.h"
#include "newfile/qbname.h"
#include "palinor/legacyfixture.h"
#include "palinor/palinor.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "support/tempdrive.h"

namespace {

const std::string UNABLE = std::string(14, ' ') + "Unable to open the file.  Press <Enter> to continue.";

void set16(std::string& b, std::size_t at, int v) {
  b.at(at) = static_cast<char>(v & 0xFF);
  b.at(at + 1) = static_cast<char>((v >> 8) & 0xFF);
}
void set32(std::string& b, std::size_t at, long v) {
  set16(b, at, static_cast<int>(v & 0xFFFF));
  set16(b, at + 2, static_cast<int>((v >> 16) & 0xFFFF));
}
std::size_t get32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b.at(at + i))) << (8 * i);
  return v;
}

// Where two files first differ; npos when they are the same.
std::size_t first_difference(const std::string& a, const std::string& b) {
  const auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return at.first == a.end() && at.second == b.end() ? std::string::npos : static_cast<std::size_t>(at.first - a.begin());
}

constexpr std::size_t QPAGE = 8, REFPAGE = 4;

// Each record of the bank read back as text, questions then reference
// records; the lines without trailing blanks (the two importers differ
// there).
std::vector<std::string> records_of(const std::string& bank) {
  int nquest = 0, nref = 0, nflagged = 0;
  std::vector<std::string> out;
  if (qb_load_counts(bank, 0, nquest, nref, nflagged) != 1) return out;
  for (int kind = 0; kind < 2; ++kind) {
    for (int n = 0; n < (kind == 0 ? nquest : nref); ++n) {
      std::string text = qb_load_question(bank, 0, n, kind) == 1 ? std::to_string(Q.QType) + ":" : "unreadable";
      for (int b = 1; b <= 12; ++b)
        for (int k = 1; k <= qb_block_length(b); ++k) {
          char line[81];
          std::string got(line, static_cast<std::size_t>(qb_get_line(b, k, line)));
          text += "|" + got.substr(0, got.find_last_not_of(' ') + 1);
        }
      out.push_back(text);
    }
  }
  qb_clear_question();
  return out;
}

// How one importer runs an import of one question into B:QUIZ.QB: the keys
// up to the bank's counts, and those that then end the program.
struct Importer {
  const char* name;
  std::function<void(TempDrive&)> source;   // the file to import
  std::function<void(HeadlessSession&)> to_counts;
  std::function<void(HeadlessSession&, bool asked)> to_end;  // asked: the bank holds records
  std::function<bool()> run;  // true when the program ended, false when it waits for a key
};

bool run_gravelin() {
  try {
    return gravelin_run() == 0;
  } catch (const HeadlessKeysExhausted&) {
    return false;
  }
}

bool run_palinor() {
  try {
    palinor_run();
    return true;
  } catch (const HeadlessKeysExhausted&) {
    return false;
  }
}

const Importer importers[] = {
    {"gravelin",
     [](TempDrive& d) { d.write("QUIZ.TXT", "TRUE/FALSE\r\nCorrect: T\r\n1. Imported.\r\n\r\n\r\n"); },
     [](HeadlessSession& s) {
       s.type("I\rQUIZ\rTXT\r");
       s.keys({BIOS_BACKSPACE});
       s.type("1\r\r");  // layout 1; the bank name the file name offers
     },
     [](HeadlessSession& s, bool) { s.type("q"); }, run_gravelin},
    {"palinor", [](TempDrive& d) { d.write("D/QUIZ.TF", legacy_question(2, "1", "0", {"Imported."}, "T")); },
     [](HeadlessSession& s) { s.type("IIDTQUIZ\r\r"); },
     [](HeadlessSession& s, bool asked) { s.type(asked ? "Y\r\rQ" : "\r\rQ"); }, run_palinor},
    {"palinor, all files", [](TempDrive& d) { d.write("D/QUIZ.TF", legacy_question(2, "1", "0", {"Imported."}, "T")); },
     [](HeadlessSession& s) { s.type("IAD"); },
     [](HeadlessSession& s, bool) { s.type("\rQ"); }, run_palinor},
};

class DamagedBanks : public ::testing::Test {
 protected:
  TempDrive drive;
  void SetUp() override {
    drive.map_drive('B', "B");
    drive.map_drive('D', "D");
  }
  // 12 questions and 2 reference records, as the importers' own save writes
  // them; then the reference records' index page lies after the questions.
  std::string sound_bank() {
    for (int n = 0; n < 14; ++n) {
      qb_clear_question();
      qb_set_qtype(n < 12 ? 2 : 5);
      for (int b = 1; b <= 1 + n % 3; ++b) {
        const std::string text = "Record " + std::to_string(n) + " block " + std::to_string(b);
        qb_add_line(b, text, std::string(text.size(), '\0'));
      }
      EXPECT_EQ(qb_save_question("QUIZ", 0, n < 12 ? n : n - 12, n < 12 ? 0 : -1), 0);
    }
    qb_clear_question();
    qb_set_qtype(0);
    return drive.read("B/QUIZ.QB");
  }
  // Runs the importer on the bank's bytes (none: no bank); true when it
  // went to the end.
  bool import(const Importer& importer, std::optional<std::string> bank, bool to_end, bool asked = true) {
    if (bank) drive.write("B/QUIZ.QB", *bank);
    else qb_delete_file("QUIZ", 0);
    importer.source(drive);
    HeadlessSession s;
    s.polls_idle(true);
    importer.to_counts(s);
    if (to_end) importer.to_end(s, asked);
    const bool ended = importer.run();
    row25 = s.text(24);
    return ended;
  }
  std::string row25;
};

struct Damage {
  const char* what;
  std::function<void(std::string&)> damage;
};

const Damage damages[] = {
    {"a header of 0xFF after its version", [](std::string& b) { b = std::string("\0\0\1\0", 4) + std::string(22, '\xFF'); }},
    {"a negative question count", [](std::string& b) { set16(b, 22, -1); }},
    {"a negative reference count", [](std::string& b) { set16(b, 24, -3); }},
    {"a negative count of flagged entries", [](std::string& b) { set16(b, 20, -1); }},
    {"the question page past the end", [](std::string& b) { set32(b, QPAGE, static_cast<long>(b.size())); }},
    {"the reference page running past the end", [](std::string& b) { set32(b, REFPAGE, static_cast<long>(b.size()) - 100); }},
    {"a next page past the end", [](std::string& b) { set32(b, get32(b, QPAGE), static_cast<long>(b.size()) + 204); }},
    {"a used slot at the end", [](std::string& b) { set32(b, get32(b, QPAGE) + 4 + 4 * 5, static_cast<long>(b.size())); }},
    {"the first 300 bytes", [](std::string& b) { b.resize(300); }},
    {"the last text record cut short", [](std::string& b) { b.resize(b.size() - 5); }},
    {"no counts, and the question page at the end", [](std::string& b) { b = b.substr(0, 20) + std::string(6, '\0'); }},
};

TEST_F(DamagedBanks, NeitherImporterAddsToThem) {
  const std::string sound = sound_bank();
  for (const Importer& importer : importers) {
    for (const Damage& d : damages) {
      SCOPED_TRACE(std::string(importer.name) + ": " + d.what);
      std::string bank = sound;
      d.damage(bank);
      EXPECT_FALSE(import(importer, bank, false));
      EXPECT_EQ(row25, UNABLE);
      EXPECT_EQ(first_difference(drive.read("B/QUIZ.QB"), bank), std::string::npos) << "of " << bank.size() << " bytes";
    }
  }
}

// A sound bank gets the question after its own records; an empty one and a
// missing one get it as their first, and the bank the importer wrote then
// takes another.
TEST_F(DamagedBanks, SoundBanksAreImportedInto) {
  const std::string sound = sound_bank();
  std::vector<std::string> want = records_of("QUIZ");
  want.insert(want.begin() + 12, "2:|Imported.");
  const std::string empty = std::string("\0\0\1\0", 4) + std::string(22, '\0');
  for (const Importer& importer : importers) {
    SCOPED_TRACE(importer.name);
    EXPECT_TRUE(import(importer, sound, true));
    EXPECT_EQ(records_of("QUIZ"), want);
    EXPECT_TRUE(import(importer, empty, true, false));
    EXPECT_EQ(records_of("QUIZ"), std::vector<std::string>{"2:|Imported."});
    EXPECT_TRUE(import(importer, std::nullopt, true, false));
    EXPECT_EQ(records_of("QUIZ"), std::vector<std::string>{"2:|Imported."});
    EXPECT_TRUE(import(importer, drive.read("B/QUIZ.QB"), true));
    EXPECT_EQ(records_of("QUIZ"), (std::vector<std::string>{"2:|Imported.", "2:|Imported."}));
  }
}

}  // namespace
