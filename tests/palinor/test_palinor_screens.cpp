// What the user sees: the form, the progress and the totals, the messages of
// refused files and banks, and the way out of each prompt.
#include "palinor/palinorrun.h"

namespace {

using Lines = std::vector<std::string>;

// n records of the kind, each block one short line.
std::string records(int type, int n) {
  std::string bytes;
  for (int k = 1; k <= n; ++k) {
    const std::string text = "Question " + std::to_string(k);
    bytes += type == 2 ? legacy_question(type, "1", "0", {text}) : legacy_question(type, "1", "0", {text, "and more"});
  }
  return bytes;
}

TEST_F(PalinorRun, TheFormLeadsToTheSourceField) {
  to_source_field('C');
  EXPECT_FALSE(run());
  EXPECT_EQ(row(1), "                           IMPORT CORVALE QUESTIONS");
  EXPECT_EQ(attr(1, 26), 0x70);
  EXPECT_EQ(row(10), "     Which format:");
  EXPECT_EQ(row(12), "       Multiple Choice   True/false   Short answer   matcHing          <M>");
  EXPECT_EQ(attr(12, 7), 0x70);
  EXPECT_EQ(row(18), "        Import: │█        ║ (Press <F1> to see a list of available files.)");
  EXPECT_EQ(row(17), "                ┌─────────╖");
  EXPECT_EQ(row(24), "                         All files    Individual Files                      <I>");
}

// One file from the list: F1 lists the names that begin with the text; the
// arrows move the current cell and Enter takes it; the run shows its banner,
// its progress and goes back to the field.
TEST_F(PalinorRun, AFileFromTheListIsImportedWithItsProgress) {
  for (const char* name : {"CHEM1", "CHEM2", "CHEM3", "CHEM4", "CHEM5", "PHYS"})
    drive.write(std::string("D/") + name + ".TF", records(2, 3));
  to_source_field('T');
  s.type("ch");
  s.keys({BIOS_F1});
  s.keys({BIOS_RIGHT, BIOS_DOWN, BIOS_UP, BIOS_LEFT, BIOS_DOWN, BIOS_RIGHT, BIOS_ENTER, BIOS_ENTER});
  std::string list, banner;
  Lines progress;
  int number_attr = 0;
  palinor_step_probe = [&](int step) {
    if (step == 1928) list = s.screen();
    if (step == 6400) progress.push_back(row(12)), banner = row(10), number_attr = attr(12, 44);
  };
  EXPECT_FALSE(run());
  EXPECT_NE(list.find("Available Files:\n\nCHEM1             CHEM2             CHEM3             CHEM4\nCHEM5\n"),
            std::string::npos) << list;
  EXPECT_NE(list.find("Import: │CHEM5    ║ Press <Enter> to accept, <Esc> to type a filename."), std::string::npos);
  EXPECT_EQ(banner, "                            D:CHEM5.TF --> B:CHEM5.QB");
  EXPECT_EQ(progress, (Lines{"                                Importing: 1 of 3", "                                Importing: 2 of 3",
                             "                                Importing: 3 of 3"}));
  EXPECT_EQ(number_attr, 0x0F);
  EXPECT_EQ(count("CHEM5", false), 3);
  EXPECT_EQ(row(18), "        Import: │█        ║ (Press <F1> to see a list of available files.)");
  EXPECT_EQ(row(10), "");
}

// Files that the host spells in lower or mixed case are listed under their
// DOS names, in the F1 list and in the all-files run, and their banks are
// named so.
TEST_F(PalinorRun, ListsShowDosNames) {
  drive.write("D/chem1.tf", records(2, 3));
  drive.write("D/Phys.Tf", records(2, 2));
  to_source_field('T');
  s.keys({BIOS_F1, BIOS_RIGHT, BIOS_ENTER, BIOS_ENTER});
  std::string list, banner;
  palinor_step_probe = [&](int step) {
    if (step == 1928) list = row(6);
    if (step == 6400) banner = row(10);
  };
  EXPECT_FALSE(run());
  EXPECT_EQ(list, "CHEM1             PHYS");
  EXPECT_EQ(banner, std::string(28, ' ') + "D:PHYS.TF --> B:PHYS.QB");
  HeadlessSession all;
  all.polls_idle(true);
  all.type("IAD");
  Lines cells;
  palinor_step_probe = [&](int step) {
    if (step == 6400 && (cells.empty() || cells.back() != all.text(5))) cells.push_back(all.text(5));
  };
  EXPECT_FALSE(run());
  EXPECT_EQ(cells, (Lines{"CHEM1             PHYS"}));
  EXPECT_EQ(count("CHEM1", false), 3);
  EXPECT_EQ(count("PHYS", false), 4);
  EXPECT_TRUE(drive.exists("B/CHEM1.QB"));
  EXPECT_TRUE(drive.exists("B/PHYS.QB"));
}

// The list holds as many names as rows 6 to 16 show, so that it never covers
// the field below it; the cursor stays among them.
TEST_F(PalinorRun, ALongListKeepsAboveTheField) {
  for (int k = 1; k <= 50; ++k) {
    const std::string name = "F" + std::string(k < 10 ? "0" : "") + std::to_string(k);
    drive.write("D/" + name + ".MLT", records(1, 1));
  }
  to_source_field('M');
  s.keys({BIOS_F1});
  for (int k = 0; k < 12; ++k) s.keys({BIOS_DOWN});
  s.keys({BIOS_RIGHT, BIOS_RIGHT, BIOS_RIGHT, BIOS_RIGHT});
  std::string list;
  palinor_step_probe = [&](int step) {
    if (step == 1928) list = s.screen();
  };
  s.keys({BIOS_ENTER});
  EXPECT_FALSE(run());
  EXPECT_NE(list.find("\nF41               F42               F43               F44\n                ┌─────────╖\n"),
            std::string::npos) << list;
  EXPECT_EQ(list.find("F45"), std::string::npos);
  EXPECT_EQ(row(18), "  Enter name of KESTIN IV file to import work to: │F44█     ║");
}

TEST_F(PalinorRun, EscStopsARunWithTheRecordsSoFarKept) {
  drive.write("D/QUIZ.SA", records(3, 6));
  to_source_field('S');
  s.type("quiz\r\r");
  on_step(6300, 3, [&] { s.burst({BIOS_ESC}); });
  EXPECT_FALSE(run());
  EXPECT_EQ(count("QUIZ", false), 3);
  EXPECT_EQ(row(16), "   Press <I> to import questions, or <Q> to quit.");
}

// A missing file, an empty one and one of another kind are refused; the
// user's files are left as they are and nothing is created.
TEST_F(PalinorRun, RefusedSourceFiles) {
  drive.write("D/EMPTY.MCH", "");
  drive.write("D/OTHER.MCH", legacy_question(2, "1", "0", {"x"}));
  std::string lower = legacy_question(4, "1", "0", {"x", "y"});
  lower.replace(0, 4, ".mch");
  drive.write("D/LOWER.MCH", lower);
  const std::string refused = "                 File is not recognized as an KESTIN 1.0(+) file.";
  struct Case { const char* name; const char* back_at; } cases[] = {
      {"nothere", "All files"}, {"empty", "All files"}, {"other", "Import:"}, {"lower", "Import:"}};
  for (const Case& c : cases) {
    HeadlessSession session;
    session.polls_idle(true);
    const std::vector<std::string>& seen = watch(session, 12);
    session.type(std::string("IIDH") + c.name + "\r");
    EXPECT_FALSE(run());
    EXPECT_NE(std::find(seen.begin(), seen.end(), refused), seen.end()) << c.name;
    EXPECT_NE(session.screen().find(c.back_at), std::string::npos) << c.name;
  }
  EXPECT_EQ(drive.read("D/EMPTY.MCH"), "");
  EXPECT_TRUE(drive.exists("D/EMPTY.MCH"));
  EXPECT_FALSE(drive.exists("D/NOTHERE.MCH"));
  EXPECT_FALSE(drive.exists("B/NOTHERE.QB"));
}

// Names that the system refuses and a bank that cannot be counted are told
// to the user, and the prompt comes again; the bank is left as it is.
TEST_F(PalinorRun, MessagesOfRefusedNames) {
  struct Case { std::string keys; int row; std::string text; std::string then; } cases[] = {
      {"IIDTa*b\r", 12, "                 A*B is not a legal KESTIN 1.0(+) filename.", "Import:"},
      {"IIDTquiz\r\b\b\b\bb?\r", 12, "                 B? is not a legal KESTIN 1.0(+) filename.",
       "Enter name of KESTIN IV file"},
      {"IIDTquiz\r\r", 25, "              Unable to open the file.  Press <Enter> to continue.",
       "Unable to open the file."},
      {"IIDTzz", 6, "                              No .TF files found", "Import:"},
  };
  drive.write("D/QUIZ.TF", records(2, 1));
  drive.write("B/QUIZ.QB", "");
  for (const Case& c : cases) {
    HeadlessSession session;
    session.polls_idle(true);
    std::vector<std::string>& seen = watch(session, c.row);
    session.type(c.keys);
    if (c.row == 6) session.keys({BIOS_F1});
    EXPECT_FALSE(run());
    if (c.row == 25) seen.push_back(session.text(24));
    EXPECT_NE(std::find(seen.begin(), seen.end(), c.text), seen.end()) << c.keys;
    EXPECT_NE(session.screen().find(c.then), std::string::npos) << c.keys << "\n" << session.screen();
  }
  EXPECT_EQ(drive.read("B/QUIZ.QB"), "");
}

}  // namespace
