/*
 * Looks up a reference record by name by reading the header records of kind 1 one after another
 * and comparing their Refer texts. The two searches by file open it read-only, run the same scan
 * and close it again; they differ only in how they report a file that cannot be opened.
 */
#include "newfile/qbfind.h"

#include <string>

#include "alloc/dalloc.h"
#include "newfile/newfile.h"
#include "newfile/qbfields.h"
#include "newfile/qbhdr.h"
#include "newfile/qblayout.h"
#include "newfile/qbname.h"
#include "platform/dosname.h"

namespace {

const char* const SRC = "QBFIND";
// Only this many characters of a stored Refer are compared; the wanted name is not cut.
constexpr std::size_t kReferCut = 31;

// The Refer text of a header record read by qb_read_hr, whose lengths have
// been checked against the record.
std::string_view refer_text(const std::uint8_t* hr) {
  const QbHrFields fields = qb_decode_hr_fields(hr);
  const auto* text = reinterpret_cast<const char*>(hr + qb_hr_text_at(fields, QB_HR_REFER));
  std::string_view refer(text, static_cast<std::size_t>(fields.lengths[QB_HR_REFER]));
  return qb_up_to_zero(refer).substr(0, kReferCut);
}

// Searches a file opened read-only: -1 when it cannot be opened.
int find_in(std::string_view path, std::string_view refname) {
  QbFileHeader header;
  const int handle = qb_open_read(header, path);
  if (handle < 0) return -1;
  const int found = qb_search_reference(header, handle, refname);
  qb_close(header, handle);
  return found;
}

}  // namespace

int qb_search_reference(const QbFileHeader& header, int handle, std::string_view refname) {
  const std::string_view wanted = qb_up_to_zero(refname);
  for (int i = 0; i < header.nref; ++i) {
    std::uint8_t* hr = qb_read_hr(header, handle, 1, i);
    // A header record that cannot be read ends the search here, so records after it are not looked
    // at.
    if (hr == nullptr) return 0;
    const bool same = dos_same_name(refer_text(hr), wanted);
    dfree(hr, "HR", SRC, __LINE__);
    // Adding 1 keeps 0 free to mean not found, so the first record gives 1.
    if (same) return i + 1;
  }
  return 0;
}

int qb_find_reference(std::string_view name, int exam, std::string_view refname) {
  std::string path;
  return qb_file_path(name, exam, path) ? find_in(path, refname) : -1;
}

int qb_find_reference_in(std::string_view path, std::string_view refname) {
  const int found = find_in(path, refname);
  return found < 0 ? 0 : found;
}
