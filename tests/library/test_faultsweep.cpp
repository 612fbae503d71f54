// Every writer of banks, exams, indexes and settings under every failing
// open, read, write, rename and allocation: nothing else is lost, the record
// written reads as before or as new, and the user's next saves work.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "faultsweep.h"
#include "index/idx.h"
#include "alloc/dalloc.h"
#include "library/settings.h"
#include "newfile/newfile.h"
#include "newfile/qbaccess.h"
#include "newfile/qbcvt.h"
#include "newfile/qbfree.h"
#include "newfile/qbname.h"
#include "newfile/qbload.h"
#include "newfile/qbsave.h"
#include "platform/heap.h"
#include "support/tempdrive.h"

namespace {

// --- questions -------------------------------------------------------------------

// A question of `lines` lines of `width` characters in each of the blocks,
// its texts and topic marked by `mark` so that no two are alike.
void make_question(QbQuestion& q, const std::string& mark, std::vector<int> blocks, int lines, int width,
                   const std::string& topic = "") {
  // The old lines are released first, so one question can be refilled again and again.
  qb_free_question(q);
  q.QType = 1;
  q.Correct = 'B';
  q.Difficulty = static_cast<std::int16_t>(mark.size());
  std::snprintf(q.Topic, sizeof q.Topic, "%s", (topic.empty() ? mark : topic).c_str());
  for (int blk : blocks) {
    for (int l = 0; l < lines; ++l) {
      std::string text = mark + " " + std::to_string(blk) + "." + std::to_string(l) + " ";
      // The text is padded but never cut, so its mark, block and line number survive a small
      // width: "q1 2.3 " grows to 30 characters with x.
      text.resize(static_cast<std::size_t>(std::max<int>(width, static_cast<int>(text.size()))), 'x');
      std::string attrs(text.size(), '\x0E');
      // The first attribute differs from the rest, so attributes shifted against their text would
      // be noticed.
      attrs[0] = '\x70';
      ASSERT_EQ(qb_append_line(q, blk, text.data(), attrs.data(), text.size()), 1);
    }
  }
}

// The units of one record: its header fields, which blocks it has (a
// rewrite links and unlinks them one by one), and each block's lines with
// their attributes.
void put_record(SweepState& s, const std::string& key, const QbQuestion& q) {
  // The header is one unit: a record with some fields old and some new matches neither state and
  // fails.
  s[key + ".hdr"] = std::to_string(q.QType) + " " + std::to_string(int(q.Correct)) + " '" + q.Topic + "' " +
                    std::to_string(q.Difficulty) + " '" + q.Refer + "' '" + q.Page + "' '" + q.ScrambleRange + "'";
  std::string present;
  for (int blk = 0; q.q != nullptr && blk < QB_BLOCKS; ++blk) {
    if (q.q[blk].lnum <= 0) continue;
    present += std::to_string(blk) + " ";
    std::string lines;
    for (int i = 0; i < q.q[blk].lnum; ++i) {
      lines += q.q[blk].l[i];
      // Attributes have no terminator of their own; the length of the line's text says how many
      // there are.
      for (const char* a = q.q[blk].a[i]; a < q.q[blk].a[i] + std::strlen(q.q[blk].l[i]); ++a)
        lines += " " + std::to_string(static_cast<unsigned char>(*a));
      // The bar closes each line, so the same text divided into other lines reads differently.
      lines += "|";
    }
    s[key + ".b" + std::to_string(blk)] = lines;
  }
  // Kept apart from the header and the blocks because cases() allows this unit, known by its
  // ending ".blocks", to read as a mixture.
  s[key + ".blocks"] = present;
}

// Every record of a bank or exam as the loaders find it, past the counts too.
SweepState bank_state(const char* path) {
  SweepState s;
  QbFileHeader header;
  const int handle = qb_open_read(header, path);
  // A file that does not open yields this one unit, so all the records that were there before
  // count as lost.
  if (handle < 0) return {{"file", "does not open"}};
  s["nquest"] = std::to_string(header.nquest);
  s["nref"] = std::to_string(header.nref);
  s["nflagged"] = std::to_string(header.nflagged);
  for (int kind = 0; kind < 2; ++kind) {
    const int count = kind != 0 ? header.nref : header.nquest;
    // With 3 questions, numbers 0 to 4 are tried: a fourth one written without its count being
    // raised would show up as Q3.
    for (int n = 0; n < count + 2; ++n) {
      QbQuestion q;
      if (qb_read_question(header, handle, n, kind, q) == 1) put_record(s, (kind ? "R" : "Q") + std::to_string(n), q);
      // Freed after a failed read too, as part of the question may have been loaded by then.
      // Blocks left here would upset the sweep's count at its next point.
      qb_free_question(q);
    }
  }
  QbRawRecord raw;
  qb_read_file_record(header, handle, raw);
  // The file-level record is optional; a null HR means there is none to unpack.
  if (raw.HR != nullptr) {
    QbQuestion f;
    qb_unpack_question(f, raw);
    put_record(s, "F", f);
    qb_free_question(f);
  }
  qb_free_raw_record(raw);
  if (header.table != 0) {
    // The count comes from a file that a failed write may have touched. A negative one would turn
    // into a huge vector size.
    std::vector<QbTableEntry> table(static_cast<std::size_t>(std::max<int>(header.nquest, 0)));
    // This unit exists in neither reference state, so a table that cannot be read always fails the
    // comparison.
    if (qb_read_table(header, handle, table) != 1) s["table"] = "unreadable";
    for (std::size_t i = 0; i < table.size(); ++i)
      s["T" + std::to_string(i)] = std::string(table[i].data.begin(), table[i].data.end()) + std::to_string(table[i].flags);
  }
  qb_close(header, handle);
  return s;
}

// A number of -1 appends a record. The file is closed whether or not the write succeeded, and
// anything but QB_SAVED counts as a failure. make_bank relies on this open to create the file in
// an empty folder.
bool save_in(const char* path, QbQuestion& q, int number, int kind) {
  QbFileHeader header;
  const int handle = qb_open(header, path, true);
  if (handle < 0) return false;
  const int result = qb_write_question(header, handle, number, kind, q);
  qb_close(header, handle);
  return result == QB_SAVED;
}

bool write_table_in(const char* path, std::vector<std::int16_t> flags) {
  QbFileHeader header;
  const int handle = qb_open(header, path, false);
  if (handle < 0) return false;
  std::vector<QbTableEntry> table(flags.size());
  for (std::size_t i = 0; i < flags.size(); ++i) {
    // The fill depends on the entry and on the number of flags: with three flags the entries hold
    // d, e and f.
    table[i].data.fill(static_cast<std::uint8_t>('a' + i + flags.size()));
    table[i].flags = flags[i];
  }
  const int result = qb_write_table(header, handle, table);
  qb_close(header, handle);
  return result == 1;
}

// Goes round qb_write_question: the question is packed here and the number put into the raw
// record, which then goes to the file. A failed packing skips the write, but the raw record is
// still freed and the file closed.
bool write_raw_reference_in(const char* path, const QbQuestion& q, int number) {
  QbFileHeader header;
  const int handle = qb_open(header, path, false);
  if (handle < 0) return false;
  QbRawRecord raw;
  int result = qb_pack_question(raw, q);
  raw.number = static_cast<std::int16_t>(number);
  if (result) result = qb_write_raw_reference(header, handle, raw);
  qb_free_raw_record(raw);
  qb_close(header, handle);
  return result == 1;
}

// --- indexes ---------------------------------------------------------------------

void put_numbers(SweepState& s, const std::string& key, const std::int16_t* values, int count) {
  // Each number is a unit of its own, so each position is compared with its old and its new value
  // separately.
  for (int i = 0; i < count; ++i) s[key + "#" + std::to_string(i)] = std::to_string(values[i]);
}

void put_descs(SweepState& s, int handle, const char* list, std::vector<IdxDesc>& descs, int n) {
  for (int d = 0; d < n; ++d) {
    const IdxDesc& desc = descs[static_cast<std::size_t>(d)];
    // Keys use the record's name, not its place in the list, so a record added in front does not
    // make the others look changed.
    const std::string key = std::string(list) + ":" + desc.name;
    s[key] = std::string(desc.description) + " " + std::to_string(desc.first_flag) + " " +
             std::to_string(desc.second_flag) + " " + std::to_string(desc.tdq_count);
    std::vector<TDQ> tdqs(static_cast<std::size_t>(std::max<int>(desc.tdq_count, 0)));
    // Only the m TDQs actually read are listed, which may be fewer than the record claims. Those
    // not read are then missing units.
    const int m = idx_read_tdqs(handle, desc, tdqs.data());
    for (int t = 0; t < m; ++t) {
      TDQ& tdq = tdqs[static_cast<std::size_t>(t)];
      put_numbers(s, key + ".tdq" + std::to_string(tdq.topic) + "/" + std::to_string(tdq.difficulty), tdq.quests,
                  tdq.count);
      // Each TDQ owns its array of numbers, which must go back before the vector does.
      idx_free_quests(tdq, "TDQ->Quests", "SWEEP", __LINE__);
    }
  }
}

// The lists of Exams.Ndx as a reader finds them: topics by name, records by
// name with the numbers of their TDQs, and the difficulty values.
SweepState index_state() {
  IdxHdr hdr;
  const int handle = idx_open(hdr, "Exams.Ndx", IdxOpenMode::ReadOnly);
  if (handle < 0) return {{"file", "does not open"}};
  SweepState s;
  put_numbers(s, "diff", hdr.diffs, hdr.diffs_count);
  std::vector<IdxTopic> topics(static_cast<std::size_t>(hdr.topic_count) + 1);
  const int n = idx_get_topics(handle, hdr, topics.data());
  // Entry 0 is passed over, and the vector has one place more than the topic count. A topic's
  // value is fixed, so just its presence is compared.
  for (int t = 1; t < n; ++t) s[std::string("topic:") + topics[static_cast<std::size_t>(t)].name] = "listed";
  std::vector<IdxDesc> exams(static_cast<std::size_t>(hdr.exam_count));
  put_descs(s, handle, "exam", exams, idx_get_exam_descs(handle, hdr, exams.data()));
  std::vector<IdxDesc> banks(static_cast<std::size_t>(hdr.bank_count));
  put_descs(s, handle, "bank", banks, idx_get_qbank_descs(handle, hdr, banks.data()));
  idx_close(hdr, handle);
  return s;
}

IdxDesc named(const char* name) {
  IdxDesc desc;
  std::snprintf(desc.name, sizeof desc.name, "%s", name);
  std::snprintf(desc.description, sizeof desc.description, "About %s", name);
  return desc;
}

// The caller owns the array and releases it with idx_free_quests under the same tag. The result is
// null when the request fails, which happens in a sweep because this allocation is one of its
// fault points.
std::int16_t* numbers(std::initializer_list<std::int16_t> values) {
  auto* array = static_cast<std::int16_t*>(dmalloc(values.size() * sizeof(std::int16_t), "TDQ->Quests", "SWEEP", __LINE__));
  if (array != nullptr) std::copy(values.begin(), values.end(), array);
  return array;
}

// Opens Exams.Ndx, runs the change and closes it: true when all succeeded.
template <class Change>
bool in_index(Change change) {
  IdxHdr hdr;
  const int handle = idx_open(hdr, "Exams.Ndx", IdxOpenMode::Create);
  if (handle < 0) return false;
  const bool changed = change(handle, hdr);
  // The close stands first so that it runs even after a failed change. The other way round, &&
  // would skip it and leave the file open. A close that fails makes the whole change fail.
  return idx_close(hdr, handle) && changed;
}

// The topics Algebra and Geometry; ALG1 with one TDQ of five numbers (a
// whole block); five difficulty values (a whole block).
void make_index() {
  // The TDQ is added to alg before alg goes into the exam list, so the stored record already knows
  // its TDQ. Each step runs only if those before it succeeded, but the numbers are released in
  // every case.
  ASSERT_TRUE(in_index([](int handle, IdxHdr& hdr) {
    const std::int32_t algebra = idx_add_topic(handle, hdr, "Algebra");
    bool ok = algebra != 0 && idx_add_topic(handle, hdr, "Geometry") != 0;
    for (std::int16_t d = 1; d <= 5; ++d) ok = ok && idx_add_diff(hdr, d);
    IdxDesc alg = named("ALG1");
    TDQ tdq;
    tdq.topic = algebra;
    tdq.difficulty = 1;
    tdq.count = 5;
    tdq.quests = numbers({10, 11, 12, 13, 14});
    ok = ok && idx_add_tdq(handle, alg, tdq);
    idx_free_quests(tdq, "TDQ->Quests", "SWEEP", __LINE__);
    return ok && idx_add_exam_desc(handle, hdr, alg) != 0;
  }));
}

bool merge_numbers() {
  // Topic and difficulty are those of the TDQ that make_index wrote, so the three numbers join its
  // five. The eight no longer fit in the block of five.
  return in_index([](int handle, IdxHdr& hdr) {
    IdxDesc alg;
    TDQ tdq;
    tdq.topic = idx_find_topic(handle, hdr, "Algebra");
    tdq.difficulty = 1;
    tdq.count = 3;
    tdq.quests = numbers({3, 2, 1});
    // The null test comes first: the allocation may be the one that fails, and the run must then
    // report failure. A topic of 0 means that the name was not found.
    const bool ok = tdq.quests != nullptr && tdq.topic != 0 && idx_find_exam_desc(handle, hdr, &alg, "ALG1") != 0 &&
                    idx_add_tdq(handle, alg, tdq);
    idx_free_quests(tdq, "TDQ->Quests", "SWEEP", __LINE__);
    return ok;
  });
}

bool add_exam(const char* name) {
  return in_index([&](int handle, IdxHdr& hdr) {
    IdxDesc desc = named(name);
    return idx_add_exam_desc(handle, hdr, desc) != 0;
  });
}

// --- settings --------------------------------------------------------------------

SettingsRecord settings_with(const char* label, const char* definition) {
  SettingsRecord s;
  std::snprintf(s.topicLabel, sizeof s.topicLabel, "%s", label);
  std::snprintf(s.globalDefs[3], sizeof s.globalDefs[3], "%s", definition);
  return s;
}

// --- the table -------------------------------------------------------------------------

// One test per operation: the container's writers, the index writers with
// their close, and the settings writer.
class FaultSweep : public ::testing::TestWithParam<int> {
 protected:
  // Each test starts with a fresh tracked heap, so the count of 0 in TearDown concerns this test
  // alone.
  void SetUp() override {
    heap_reset(HEAP_DEFAULT_CAPACITY);
    saved_ = Settings;
    Settings.examDir[0] = Settings.bankDir[0] = '\0';  // files by name are in the working folder
  }
  void TearDown() override {
    // Q is the global question that the savers by name take their data from; cases fill it, so it
    // is freed with the fixture's own.
    for (QbQuestion* q : {&fresh_, &grown_, &shrunk_, &other_, &reference_, &Q}) qb_free_question(*q);
    Settings = saved_;
    EXPECT_EQ(heap_blocks_in_use(), 0u);
  }

  // Three questions of three blocks and two reference records.
  void make_bank(const char* path, int questions = 3) {
    // One question is refilled for every record. References get other blocks and fewer lines than
    // questions, so a mix-up of the two kinds would show.
    QbQuestion q;
    for (int n = 0; n < questions; ++n) {
      make_question(q, "q" + std::to_string(n), {0, 1, 2}, 4, 30);
      ASSERT_TRUE(save_in(path, q, -1, 0));
    }
    for (int n = 0; n < 2; ++n) {
      make_question(q, "r" + std::to_string(n), {0, 3}, 2, 20);
      ASSERT_TRUE(save_in(path, q, -1, 1));
    }
    qb_free_question(q);
  }
  void make_exam() {
    make_bank("TEST.XF");
    // One flag for each of the three questions, since bank_state reads as many table entries as
    // the header counts questions.
    ASSERT_TRUE(write_table_in("TEST.XF", {0, -1, 2}));
    make_question(Q, "instructions", {0, 1}, 3, 40);
    ASSERT_EQ(qb_save_file_record("TEST", 1), 1);
  }

  std::vector<SweepCase> container_cases() {
    // Built before any sweep starts, so their blocks are in its baseline and no fault can hit
    // their making. The lambdas below reach them through this, so the fixture must outlive the
    // cases.
    make_question(fresh_, "new", {0, 1, 4}, 3, 25);
    // Question 1 of the bank has 3 blocks of 4 lines of 30 characters, 360 in all. This one has 4
    // blocks of 6 lines of 60, or 1440, and adds block 5. The shrunk one keeps blocks 0 and 2 with
    // 40 characters and loses block 1.
    make_question(grown_, "grown", {0, 1, 2, 5}, 6, 60, "a topic longer than before");
    make_question(shrunk_, "s", {0, 2}, 2, 10);
    make_question(other_, "other", {0, 7}, 2, 15);
    make_question(reference_, "ref", {0}, 3, 12);
    const auto bank = [] { return bank_state("TEST.QB"); };
    const auto exam = [] { return bank_state("TEST.XF"); };
    const auto other_question = [this] { return save_in("TEST.QB", other_, -1, 0); };
    const auto other_reference = [this] { return save_in("TEST.XF", other_, -1, 1); };
    return {
        {"new question", [this] { make_bank("TEST.QB"); }, [this] { return save_in("TEST.QB", fresh_, -1, 0); },
         other_question, bank},
        {"rewrite growing", [this] { make_bank("TEST.QB"); }, [this] { return save_in("TEST.QB", grown_, 1, 0); },
         other_question, bank},
        {"rewrite shrinking", [this] { make_bank("TEST.QB"); }, [this] { return save_in("TEST.QB", shrunk_, 1, 0); },
         other_question, bank},
        {"new question on a new page", [this] { make_bank("TEST.QB", 50); },
         [this] { return save_in("TEST.QB", fresh_, -1, 0); }, other_question, bank},
        {"new reference", [this] { make_bank("TEST.QB"); }, [this] { return save_in("TEST.QB", reference_, -1, 1); },
         [this] { return save_in("TEST.QB", other_, -1, 1); }, bank},
        {"raw reference rewrite", [this] { make_bank("TEST.QB"); },
         [this] { return write_raw_reference_in("TEST.QB", grown_, 1); }, other_question, bank},
        {"question table", [this] { make_exam(); }, [] { return write_table_in("TEST.XF", {-1, -1, 0}); },
         other_reference, exam},
        {"file-level record by name",
         [this] {
           make_exam();
           // Q is refilled after make_exam has saved it, so the operation replaces an existing
           // record with a different one.
           make_question(Q, "new instructions", {0, 1, 2}, 4, 50);
         },
         [] { return qb_save_file_record("TEST", 1) == 1; }, other_reference, exam},
        {"question by name",
         [this] {
           make_bank("TEST.QB");
           // Setup runs once per sweep, so every later run saves this same Q, which must come
           // through each failure intact.
           make_question(Q, "by name", {0, 3}, 5, 20);
         },
         [] { return qb_save_question("TEST", 0, -1, 0) == QB_SAVED; }, other_question, bank},
    };
  }

  std::vector<SweepCase> index_cases() {
    const auto other = [] { return add_exam("OTHER"); };
    // Calculus falls between Algebra and Geometry by name. The value 6 comes after the five that
    // fill the first block of difficulties.
    return {
        {"record added to the exam list", make_index, [] { return add_exam("GEO2"); }, other, index_state},
        {"topic inserted between two", make_index,
         [] { return in_index([](int handle, IdxHdr& hdr) { return idx_add_topic(handle, hdr, "Calculus") != 0; }); },
         other, index_state},
        {"difficulty values past a block", make_index,
         [] { return in_index([](int, IdxHdr& hdr) { return idx_add_diff(hdr, 6); }); }, other, index_state},
        {"numbers merged into a TDQ", make_index, merge_numbers, other, index_state},
    };
  }

  std::vector<SweepCase> cases() {
    std::vector<SweepCase> all = container_cases();
    // Just the container cases get the looser rule; the index and settings cases keep the default,
    // under which no unit may be mixed.
    for (SweepCase& c : all) c.mixes = [](const std::string& key) { return key.ends_with(".blocks"); };
    for (SweepCase& c : index_cases()) all.push_back(c);
    // The other save does nothing here, so the files after both saves equal those after one. Whole
    // files are compared, so a half-written TESSALY.DEF fails, and so does an extra file left in
    // the folder.
    all.push_back({"TESSALY.DEF over the old one",
                   [] { ASSERT_TRUE(def_write_tessaly(settings_with("Old", "a = 1"), "TESSALY.DEF")); },
                   [] { return def_write_tessaly(settings_with("New", "b = 2"), "TESSALY.DEF"); },
                   [] { return true; }, sweep_folder_state});
    return all;
  }

  QbQuestion fresh_, grown_, shrunk_, other_, reference_;
  SettingsRecord saved_;
};

// The test range is fixed when the tests are registered, before cases() can be called. The number
// is therefore written out: 9 container cases, 4 for the index and 1 for the settings.
constexpr int kCases = 14;

INSTANTIATE_TEST_SUITE_P(Writers, FaultSweep, ::testing::Range(0, kCases));

TEST_P(FaultSweep, NothingIsLostWhateverFails) {
  const std::vector<SweepCase> all = cases();
  // Stops a new case from being left out of the range unnoticed, and keeps the index below within
  // the vector.
  ASSERT_EQ(all.size(), static_cast<std::size_t>(kCases));
  // Must exist before the sweep, whose restore deletes the regular files of the current folder.
  // Making the cases above needs no files, as their setups run inside sweep.
  TempDrive drive;
  // Without a second argument the sweep takes whole writes, so the half-write entry is passed
  // over.
  sweep(all[static_cast<std::size_t>(GetParam())]);
}

}  // namespace
