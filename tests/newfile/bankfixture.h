// A temporary working folder with a fresh heap and no planned faults, and
// small helpers to build questions and look at bank files byte by byte.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "newfile/qbtypes.h"

class BankTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static std::vector<std::uint8_t> bytes(const char* name = "TEST.QB");
  static void put_bytes(const std::vector<std::uint8_t>& content, const char* name = "TEST.QB");
  // Opens (creating), writes q as the record, closes: the save's result.
  static int save(QbQuestion& q, int number, int kind = 0, const char* name = "TEST.QB");
  // Opens, reads the record into a cleared q, closes: the read's result,
  // or -1 when the file does not open.
  static int load(QbQuestion& q, int number, int kind = 0, const char* name = "TEST.QB");
  static QbFileHeader header_of(const char* name = "TEST.QB");

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

// Appends a line to block blk (0-based); attrs empty means all zero.
void add_line(QbQuestion& q, int blk, const std::string& text, std::vector<std::uint8_t> attrs = {});
// Every field and line of a question, for comparing two of them.
std::string describe(const QbQuestion& q);

std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at);
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at);
