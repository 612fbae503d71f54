// Writes a few well-formed older records, one file per kind, and a TOPICS
// file into the folder given as the argument: the seed corpus of the older
// records' fuzzer.
#include <cstdio>
#include <string>
#include <vector>

#include "palinor/legacyfile.h"

namespace {

bool write(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

std::string record(int type) {
  const LegacyKind& kind = *legacy_kind(type);
  std::vector<std::string> lines{kind.extension, "2.5", "3"};
  if (kind.has_correct) lines.push_back(" C");
  if (kind.has_unused_line) lines.push_back("unused");
  lines.push_back(type == 2 ? "0" : "FIG1");
  for (int b = 0; b < kind.blocks; ++b) {
    const int count = b == 0 ? 12 : 2;
    for (int k = 0; k < count; ++k) lines.push_back("Text of block " + std::to_string(b) + " part " + std::to_string(k) + " -");
    if (count < 12) lines.push_back(std::string(1, LEGACY_BLOCK_END));
  }
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  bytes.resize(kind.record_length, '\0');
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: legacyseeds <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = write(folder + "/topics", "ALGEBRA,\"GEOMETRY, PLANE\" x,TRIG\r\n\r\nLOGIC\r\n");
  for (int type = 1; type <= LEGACY_KINDS; ++type) ok = ok && write(folder + "/kind" + std::to_string(type), record(type));
  return ok ? 0 : 1;
}
