#include "bankfixture.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "newfile/newfile.h"
#include "newfile/qbaccess.h"
#include "newfile/qbfree.h"
#include "newfile/qbload.h"
#include "newfile/qbsave.h"
#include "platform/dosfile.h"
#include "platform/faultplan.h"
#include "platform/heap.h"

void BankTest::SetUp() {
  previous_ = std::filesystem::current_path();
  char pattern[] = "/tmp/qbtestXXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  folder_ = pattern;
  std::filesystem::current_path(folder_);
  Q = QbQuestion{};
  heap_reset(HEAP_DEFAULT_CAPACITY);
  heap_fail_request(0);
  dos_fault_clear();
}

void BankTest::TearDown() {
  EXPECT_EQ(heap_blocks_in_use(), 0u) << "blocks left on the heap";
  dos_fault_clear();
  heap_fail_request(0);
  Q = QbQuestion{};
  std::filesystem::current_path(previous_);
  std::filesystem::remove_all(folder_);
}

std::vector<std::uint8_t> BankTest::bytes(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BankTest::put_bytes(const std::vector<std::uint8_t>& content, const char* name) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
  out.close();
  dos_stamps_reset();  // written behind the file layer's back
}

int BankTest::save(QbQuestion& q, int number, int kind, const char* name) {
  QbFileHeader header;
  const int handle = qb_open(header, name, true);
  if (handle < 0) return -3;
  const int result = qb_write_question(header, handle, number, kind, q);
  qb_close(header, handle);
  return result;
}

int BankTest::load(QbQuestion& q, int number, int kind, const char* name) {
  qb_free_question(q);
  QbFileHeader header;
  const int handle = qb_open(header, name, false);
  if (handle < 0) return -1;
  const int result = qb_read_question(header, handle, number, kind, q);
  qb_close(header, handle);
  return result;
}

QbFileHeader BankTest::header_of(const char* name) {
  QbFileHeader header;
  const int handle = qb_open(header, name, false);
  EXPECT_GE(handle, 0);
  if (handle >= 0) qb_close(header, handle);
  return header;
}

void add_line(QbQuestion& q, int blk, const std::string& text, std::vector<std::uint8_t> attrs) {
  attrs.resize(text.size());
  ASSERT_EQ(qb_append_line(q, blk, text.data(), reinterpret_cast<const char*>(attrs.data()), text.size()), 1);
}

std::string describe(const QbQuestion& q) {
  std::ostringstream out;
  out << "number " << q.number << " type " << q.QType << " correct " << int(q.Correct) << " topic '" << q.Topic
      << "' difficulty " << q.Difficulty << " refer '" << q.Refer << "' page '" << q.Page << "' scramble '"
      << q.ScrambleRange << "'\n";
  for (int blk = 0; q.q != nullptr && blk < QB_BLOCKS; ++blk) {
    for (int i = 0; i < q.q[blk].lnum; ++i) {
      out << blk << "." << i << " '" << q.q[blk].l[i] << "'";
      for (std::size_t k = 0; q.q[blk].l[i][k] != 0; ++k) out << ' ' << int(static_cast<std::uint8_t>(q.q[blk].a[i][k]));
      out << '\n';
    }
  }
  return out.str();
}

std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b.at(at) | (b.at(at + 1) << 8));
}

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return le16(b, at) | (static_cast<std::uint32_t>(le16(b, at + 2)) << 16);
}
