// A fresh index "Exams.Ndx" in a temporary folder, and helpers that read the
// file's bytes back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "index/idx.h"
#include "platform/dosfile.h"
#include "platform/faultplan.h"
#include "support/tempdrive.h"

// The names of the first n records a reader filled in.
template <typename Record>
std::vector<std::string> names_of(const std::vector<Record>& records, int n) {
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.emplace_back(records[static_cast<std::size_t>(i)].name);
  return names;
}

// SetUp leaves a new index open in handle. hdr is the header in memory and reaches the file when
// idx_close writes it back, so a changed count shows in bytes() after close() or reopen(), while
// records and chains show at once.
class IndexTest : public ::testing::Test {
 protected:
  TempDrive drive;
  IdxHdr hdr;
  int handle = -1;

  void SetUp() override {
    dos_fault_clear();
    handle = idx_open(hdr, "Exams.Ndx", IdxOpenMode::Create);
    ASSERT_GE(handle, 0);
  }
  void TearDown() override {
    close();
    dos_fault_clear();
  }
  // The handle becomes -1 because TearDown closes again after a test that has closed the index
  // itself; idx_close must accept that value.
  void close() {
    idx_close(hdr, handle);
    handle = -1;
  }
  void reopen(IdxOpenMode mode = IdxOpenMode::ReadWrite) {
    close();
    handle = idx_open(hdr, "Exams.Ndx", mode);
    ASSERT_GE(handle, 0);
  }

  std::string bytes() const { return drive.read("EXAMS.NDX"); }
  long length() const { return dos_length(handle); }
  // The low byte comes first: FD FF gives 0xFFFD, which is -3. The casts to uint8_t keep a char
  // above 7F from spreading its sign into the high byte.
  std::int16_t i16(long at) const {
    const std::string b = bytes();
    return static_cast<std::int16_t>(static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8));
  }
  std::int32_t i32(long at) const {
    const std::string b = bytes();
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return static_cast<std::int32_t>(v);
  }
  void seek(long at) const { ASSERT_EQ(dos_seek(handle, at, DosSeek::Set), at); }
  void seek_end() const { dos_seek(handle, 0, DosSeek::End); }

  // Writes count values as a chain at the end of the file; its offset.
  long append_chain(const std::vector<std::int16_t>& values) const {
    const long at = dos_seek(handle, 0, DosSeek::End);
    EXPECT_TRUE(idx_write_block_list(handle, values.data(), static_cast<int>(values.size())));
    return at;
  }
  std::vector<std::int16_t> read_chain(long at, int count) const {
    // The spare element gives data() a real address even for a count of 0.
    std::vector<std::int16_t> values(static_cast<std::size_t>(count) + 1, 0);
    seek(at);
    EXPECT_TRUE(idx_read_block_list(handle, values.data(), count));
    values.resize(static_cast<std::size_t>(count));
    return values;
  }
  // Block links of the chain starting at, as stored.
  std::vector<std::int32_t> links(long at, int blocks) const {
    std::vector<std::int32_t> out;
    for (int b = 0; b < blocks && at >= 0; ++b) {
      // A block is five 2-byte values followed by its 4-byte link, so the link sits at offset 10.
      out.push_back(i32(at + 10));
      at = out.back();
    }
    return out;
  }

  static IdxDesc desc(const char* name, const char* description = "") {
    // strncpy stops one byte short, so the last byte of each field keeps what construction put
    // there.
    IdxDesc d;
    std::strncpy(d.name, name, sizeof d.name - 1);
    std::strncpy(d.description, description, sizeof d.description - 1);
    return d;
  }
  // This moves the file position to the end of the written bytes; seek again before reading or
  // writing a chain.
  void write_raw(long at, const void* data, std::size_t n) const {
    seek(at);
    ASSERT_TRUE(dos_write(handle, data, n));
  }
  void put32(long at, std::int32_t value) const {
    std::uint8_t b[4];
    for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    write_raw(at, b, 4);
  }
};
