// Topics, difficulties, TDQ merging and collecting, and the queries of
// question lookup on a small index built here.
#include "index/idxfixture.h"

#include "alloc/dalloc.h"

namespace {

std::vector<std::int16_t> numbers_of(const TDQ& tdq) { return {tdq.quests, tdq.quests + tdq.count}; }

std::int16_t* numbers(std::initializer_list<std::int16_t> values) {
  // The two extra bytes keep the request above zero for an empty list. The caller releases the
  // block with idx_free_quests.
  auto* p = static_cast<std::int16_t*>(dmalloc(values.size() * 2 + 2, "TDQ->Quests", "TEST", __LINE__));
  std::copy(values.begin(), values.end(), p);
  return p;
}

class WriteTest : public IndexTest {
 protected:
  // Adds a TDQ to the record and frees the numbers afterwards.
  void add_tdq(IdxDesc& d, std::int32_t topic, std::int16_t difficulty, std::initializer_list<std::int16_t> values) {
    // Adding updates first_tdq and tdq_count in d, in memory alone; a record meant for the file
    // has to be appended after its TDQs. The numbers can be freed at once because the file holds
    // its own copy.
    TDQ q{-1, topic, difficulty, static_cast<std::int16_t>(values.size()), numbers(values)};
    EXPECT_TRUE(idx_add_tdq(handle, d, q));
    idx_free_quests(q, "TDQ->Quests", "TEST", __LINE__);
  }
  std::vector<std::string> topic_names() {
    // The extra slot is needed: idx_get_topics puts "<ANY>" in front of the stored topics, so it
    // returns one more than topic_count.
    std::vector<IdxTopic> out(static_cast<std::size_t>(hdr.topic_count) + 1);
    return names_of(out, idx_get_topics(handle, hdr, out.data()));
  }
};

TEST_F(WriteTest, TopicsStaySortedAndDistinct) {
  const std::int32_t geometry = idx_add_topic(handle, hdr, "Geometry");
  const std::int32_t algebra = idx_add_topic(handle, hdr, "algebra");
  EXPECT_EQ(idx_add_topic(handle, hdr, "Algebra"), algebra);
  // A new topic goes to the end of the file whatever its place in the order. The links do the
  // sorting: Geometry is stored before algebra but listed after it.
  const long end = length();
  EXPECT_EQ(idx_add_topic(handle, hdr, "Trigonometry"), end);
  EXPECT_EQ(hdr.topic_count, 3);
  EXPECT_EQ(topic_names(), (std::vector<std::string>{"<ANY>", "algebra", "Geometry", "Trigonometry"}));
  EXPECT_EQ(idx_find_topic(handle, hdr, "GEOMETRY"), geometry);
  EXPECT_EQ(idx_find_topic(handle, hdr, "Calculus"), 0);
  // The count only says whether there are topics: the walks go to the end
  // of the list, so a count that came up short hides nothing.
  hdr.topic_count = 1;
  EXPECT_EQ(idx_find_topic(handle, hdr, "Trigonometry"), end);
  EXPECT_EQ(idx_add_topic(handle, hdr, "trigonometry"), end);
  EXPECT_EQ(hdr.topic_count, 1);
  hdr.topic_count = 0;
  EXPECT_EQ(idx_find_topic(handle, hdr, "Trigonometry"), 0);
}

TEST_F(WriteTest, ATopicIsComparedAsItWillBeStored) {
  // Both names share their first 25 characters, and that is all that is stored. Comparing the full
  // text would miss the match and store the same name twice. Zero bytes fill the field after the
  // cut.
  const std::int32_t first = idx_add_topic(handle, hdr, "Introduction to Algebra, part one");
  EXPECT_EQ(idx_add_topic(handle, hdr, "Introduction to Algebra, part two"), first);
  EXPECT_EQ(hdr.topic_count, 1);
  EXPECT_EQ(topic_names()[1], "Introduction to Algebra, ");
  EXPECT_EQ(bytes().substr(static_cast<std::size_t>(first) + 25, 7), std::string(7, '\0'));
}

TEST_F(WriteTest, MergingATdqSortsItsNumbersInPlace) {
  IdxDesc d = desc("ALG1");
  // A TDQ is identified by its topic and difficulty together, so the second call with 100 and 2
  // joins this one. The union of {3, 7, 9} and {9, 1, 3} has four numbers, which still fit the one
  // block, so the file does not grow.
  add_tdq(d, 100, 2, {3, 7, 9});
  const std::int32_t at = d.first_tdq;
  const long end = length();
  add_tdq(d, 100, 2, {9, 1, 3});
  EXPECT_EQ(d.first_tdq, at);
  EXPECT_EQ(d.tdq_count, 1);
  EXPECT_EQ(length(), end);
  TDQ back;
  seek(at);
  ASSERT_TRUE(idx_read_tdq(handle, back, true));
  EXPECT_EQ(numbers_of(back), (std::vector<std::int16_t>{1, 3, 7, 9}));
  idx_free_quests(back, "TDQ->Quests", "TEST", __LINE__);
}

TEST_F(WriteTest, CollectingGathersNumbersNewestTdqFirst) {
  IdxDesc d = desc("ALG1");
  // The fives are there to show the clearing: the record has no TDQs, so the call fails, yet the
  // old values must be gone.
  TDQ out{5, 5, 5, 0, nullptr};
  EXPECT_FALSE(idx_collect_quests(handle, d, out, -1, -1));
  EXPECT_EQ(out.next, 0) << "the output is cleared before any early return";
  EXPECT_EQ(out.topic, 0);

  add_tdq(d, 100, 1, {1, 2});
  add_tdq(d, 200, 1, {3});
  add_tdq(d, 100, 2, {4, 5, 6, 7, 8, 9});
  struct Case {
    std::int16_t difficulty;
    std::int32_t topic;
    std::vector<std::int16_t> expected;
  } cases[] = {{-1, -1, {4, 5, 6, 7, 8, 9, 3, 1, 2}}, {1, -1, {3, 1, 2}}, {-1, 100, {4, 5, 6, 7, 8, 9, 1, 2}}, {2, 200, {}}};
  for (const Case& c : cases) {
    ASSERT_TRUE(idx_collect_quests(handle, d, out, c.difficulty, c.topic));
    EXPECT_EQ(numbers_of(out), c.expected) << c.difficulty << " " << c.topic;
    idx_free_quests(out, "TDQ->Quests", "TEST", __LINE__);
  }
}

// Damage met on a TDQ list or the topic list: the oldest record's -1 link
// set past the end of the file, or back to the newest (a cycle).
TEST_F(WriteTest, ADamagedListGivesNothingAndIsNotRewritten) {
  for (const bool cycle : {false, true}) {
    IdxDesc d = desc("ALG1");
    add_tdq(d, 100, 1, {1, 2});
    const std::int32_t oldest = d.first_tdq;
    add_tdq(d, 200, 1, {3});
    // The link is the first field of a TDQ, so it is overwritten at the record's own offset.
    put32(oldest, cycle ? d.first_tdq : static_cast<std::int32_t>(length() + 40));
    TDQ out;
    // The newest TDQ could still be read, but a partial list is not returned: the result is either
    // complete or empty.
    EXPECT_FALSE(idx_collect_quests(handle, d, out, -1, -1)) << cycle;
    EXPECT_EQ(out.count, 0) << cycle;
    EXPECT_EQ(out.quests, nullptr) << cycle;

    const IdxDesc was = d;
    const std::string before = bytes();
    // Topic 300 is not in the list, and knowing that takes a walk to its end. As the walk fails,
    // nothing may be added, or a TDQ that lies behind the damage could get a duplicate.
    TDQ q{-1, 300, 2, 1, numbers({9})};
    EXPECT_FALSE(idx_add_tdq(handle, d, q)) << cycle;
    idx_free_quests(q, "TDQ->Quests", "TEST", __LINE__);
    EXPECT_EQ(d.first_tdq, was.first_tdq) << cycle;
    EXPECT_EQ(d.tdq_count, was.tdq_count) << cycle;
    EXPECT_EQ(bytes(), before) << cycle;
  }
  const std::int32_t algebra = idx_add_topic(handle, hdr, "Algebra");
  // A topic's link follows its name. "Zoology" sorts after "Algebra", so finding its place means
  // following the broken link, and the topic is refused with 0.
  put32(algebra + IDX_TOPIC_NAME_SIZE, static_cast<std::int32_t>(length() + 3));
  const std::string before = bytes();
  EXPECT_EQ(idx_add_topic(handle, hdr, "Zoology"), 0);
  EXPECT_EQ(hdr.topic_count, 1);
  EXPECT_EQ(bytes(), before);
}

TEST(IndexNumbers, CompareWithoutOverflow) {
  // The difference is 65535, which as a 16-bit value would be -1 and turn the order round.
  const std::int16_t big = 32767, small = -32768;
  EXPECT_GT(idx_compare_numbers(big, small), 0);
  EXPECT_LT(idx_compare_numbers(small, big), 0);
  EXPECT_EQ(idx_compare_numbers(big, big), 0);
}

// Two question banks: ALG1 (algebra diff 1, geometry diff 2) and GEO1
// (geometry diff 3); a third bank without TDQs.
class QueryTest : public WriteTest {
 protected:
  std::int32_t algebra = 0, geometry = 0;
  IdxDesc alg = desc("ALG1"), geo = desc("GEO1"), none = desc("NONE");

  // The order matters: TDQs hold the offsets of their topics, so the topics come first, and the
  // bank records carry first_tdq and tdq_count, so they are appended last. Adding NONE, GEO1, ALG1
  // makes the list read ALG1, GEO1, NONE.
  void SetUp() override {
    WriteTest::SetUp();
    algebra = idx_add_topic(handle, hdr, "Algebra");
    geometry = idx_add_topic(handle, hdr, "Geometry");
    alg.first_flag = geo.first_flag = 1;
    alg.second_flag = geo.second_flag = 1;
    add_tdq(alg, algebra, 1, {1, 2});
    add_tdq(alg, geometry, 2, {3});
    add_tdq(geo, geometry, 3, {4});
    for (IdxDesc* d : {&none, &geo, &alg}) ASSERT_GT(idx_add_qbank_desc(handle, hdr, *d), 0);
  }
  // Takes over the array a query returned and frees it, so the pointer must not be used
  // afterwards. A query without a match gives null and 0, which yields an empty list.
  static std::vector<std::string> names(IdxDesc* descs, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.emplace_back(descs[i].name);
    if (descs != nullptr) dfree(descs, "Descs", "TEST", __LINE__);
    return out;
  }
  static std::vector<std::string> names(IdxTopic* topics, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.emplace_back(topics[i].name);
    if (topics != nullptr) dfree(topics, "Topics", "TEST", __LINE__);
    return out;
  }
  static std::vector<std::int16_t> values(std::int16_t* diffs, int n) {
    std::vector<std::int16_t> out(diffs, diffs + n);
    if (diffs != nullptr) dfree(diffs, "Diffs", "TEST", __LINE__);
    return out;
  }
};

TEST_F(QueryTest, RecordsByTopicAndDifficulty) {
  EXPECT_TRUE(idx_desc_has_topic(handle, alg, geometry));
  EXPECT_FALSE(idx_desc_has_topic(handle, geo, algebra));
  EXPECT_FALSE(idx_desc_has_topic(handle, none, algebra));
  EXPECT_TRUE(idx_desc_has_diff(handle, alg, -1));
  EXPECT_TRUE(idx_desc_has_diff(handle, geo, 3));
  EXPECT_FALSE(idx_desc_has_diff(handle, geo, 1));
  // Any difficulty still means at least one TDQ, so a record without TDQs does not match.
  EXPECT_FALSE(idx_desc_has_diff(handle, none, -1));

  IdxDesc* found = nullptr;
  int n = idx_descs_by_topic(handle, hdr, geometry, &found);
  EXPECT_EQ(names(found, n), (std::vector<std::string>{"ALG1", "GEO1"}));
  // For topics, -1 selects every record, even NONE, which has no TDQs. The search by difficulty
  // with -1 leaves NONE out.
  n = idx_descs_by_topic(handle, hdr, -1, &found);
  EXPECT_EQ(names(found, n), (std::vector<std::string>{"ALG1", "GEO1", "NONE"}));
  n = idx_descs_by_diff(handle, hdr, 1, &found);
  EXPECT_EQ(names(found, n), (std::vector<std::string>{"ALG1"}));
  n = idx_descs_by_topic(handle, hdr, 12345, &found);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(found, nullptr);
}

TEST_F(QueryTest, ACyclicListGivesEachRecordOnce) {
  IdxDesc none_back;
  const std::int32_t none_at = idx_find_qbank_desc(handle, hdr, &none_back, "NONE");
  ASSERT_GT(none_at, 0);
  put32(none_at + 54, hdr.first_bank);  // the oldest record links back to the newest
  // The count is set well above the three records so that it cannot end the walk before the cycle
  // is reached.
  hdr.bank_count = 30;
  IdxDesc* found = nullptr;
  int n = idx_descs_by_topic(handle, hdr, geometry, &found);
  EXPECT_EQ(names(found, n), (std::vector<std::string>{"ALG1", "GEO1"}));
  n = idx_descs_by_diff(handle, hdr, -1, &found);
  EXPECT_EQ(names(found, n), (std::vector<std::string>{"ALG1", "GEO1"}));
  n = idx_descs_by_topic(handle, hdr, -1, &found);
  EXPECT_EQ(names(found, n), (std::vector<std::string>{"ALG1", "GEO1", "NONE"}));
}

TEST_F(QueryTest, TopicsAndDifficultiesOfRecordsAndTdqs) {
  std::vector<TDQ> tdqs(3);
  // The TDQs arrive newest first, so geometry with {3} comes before algebra with {1, 2}. Each one
  // owns its numbers until the loop below frees them.
  const int n = idx_read_tdqs(handle, alg, tdqs.data());
  ASSERT_EQ(n, 2);
  EXPECT_EQ(numbers_of(tdqs[0]), (std::vector<std::int16_t>{3}));
  EXPECT_EQ(numbers_of(tdqs[1]), (std::vector<std::int16_t>{1, 2}));

  IdxTopic* topics = nullptr;
  // The last argument decides whether "<ANY>" is put in front of the topics.
  int count = idx_topics_of_tdqs(handle, tdqs.data(), n, &topics, true);
  EXPECT_EQ(names(topics, count), (std::vector<std::string>{"<ANY>", "Geometry", "Algebra"}));
  count = idx_topics_of_tdqs(handle, tdqs.data(), n, &topics, false);
  EXPECT_EQ(names(topics, count), (std::vector<std::string>{"Geometry", "Algebra"}));

  std::int16_t* diffs = nullptr;
  count = idx_diffs_of_tdqs(tdqs.data(), n, &diffs);
  // A leading 0 precedes the difficulties 2 and 1 here. With no TDQs even that entry is missing,
  // and the count is 0.
  EXPECT_EQ(values(diffs, count), (std::vector<std::int16_t>{0, 2, 1}));
  EXPECT_EQ(idx_diffs_of_tdqs(tdqs.data(), 0, &diffs), 0);
  for (TDQ& t : tdqs) idx_free_quests(t, "TDQ->Quests", "TEST", __LINE__);

  const IdxDesc both[] = {alg, geo};
  count = idx_topics_for_diff(handle, both, 2, -1, &topics);
  // Geometry occurs in both records but is listed once, at the place where it was first met.
  EXPECT_EQ(names(topics, count), (std::vector<std::string>{"<ANY>", "Geometry", "Algebra"}));
  count = idx_topics_for_diff(handle, both, 2, 3, &topics);
  EXPECT_EQ(names(topics, count), (std::vector<std::string>{"<ANY>", "Geometry"}));
  count = idx_diffs_for_topic(handle, both, 2, geometry, &diffs);
  EXPECT_EQ(values(diffs, count), (std::vector<std::int16_t>{2, 3}));
  count = idx_diffs_for_topic(handle, both, 2, -1, &diffs);
  // ALG1 gives 2 and 1, newest TDQ first, and GEO1 adds 3. Unlike idx_diffs_of_tdqs, this query
  // puts no 0 in front.
  EXPECT_EQ(values(diffs, count), (std::vector<std::int16_t>{2, 1, 3}));
}

}  // namespace
