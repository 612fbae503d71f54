// The gradebook file (.GB): text lines ended by CR LF, in which the authoring
// product keeps a class. This program writes new gradebooks holding only the
// students; the authoring product fills in the scores. Its layout, one
// encoder and one decoder side by side.
//
//   title                       (empty when new)
//   ten numbers on one line     n, then GB_HEADER_FIXED
//   per student, six lines      number, name, identification, empty,
//                               six zeros in 14-column print zones, empty
//   per student, score lines    as many as the header's second number + 1
//   twelve grade cut-offs       one number per line, tenths of a percent
//
// Numbers are written as the run time prints them: " 5 " for 5, "-5 " for -5.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int GB_MAX_STUDENTS = 1000;
constexpr std::size_t GB_TEXT_MAX = 18;  // a name or an identification
constexpr int GB_HEADER_NUMBERS = 10;
// The header's numbers after the count; their meaning is the authoring
// product's. The first of them is the number of score lines less one.
constexpr std::array<int, GB_HEADER_NUMBERS - 1> GB_HEADER_FIXED = {0, 1, 1, 4, 0, 0, 0, 0, 0};
constexpr int GB_LINES_PER_STUDENT = 6;
constexpr int GB_ZONES = 6;
constexpr std::size_t GB_ZONE_WIDTH = 14;
constexpr int GB_CUTOFFS = 12;
constexpr std::array<std::int32_t, GB_CUTOFFS> GB_DEFAULT_CUTOFFS = {600, 630, 670, 700, 730, 770,
                                                                     800, 830, 870, 900, 930, 970};

struct GbStudent {
  std::string name;
  std::string id;
  bool operator==(const GbStudent&) const = default;
};

struct Gradebook {
  std::string title;
  std::vector<GbStudent> students;
  std::array<std::int32_t, GB_CUTOFFS> cutoffs = GB_DEFAULT_CUTOFFS;
  bool operator==(const Gradebook&) const = default;
};

// Why a gradebook could not be read; the decoder never reads past the text.
enum class GbRead {
  Ok,
  Truncated,     // the file ends before the layout does
  Inconsistent,  // a count out of range, or a student numbered out of turn
};

// The whole file as a new gradebook holds it: no scores yet.
std::string gb_encode(const Gradebook& book);
// Reads a gradebook of the layout above; the score lines are passed over.
GbRead gb_decode(std::string_view bytes, Gradebook& book);
