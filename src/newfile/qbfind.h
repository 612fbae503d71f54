// Finding a reference record (a passage or figure that questions name in
// Refer) by its name.
#pragma once

#include <string_view>

#include "newfile/qbtypes.h"

// The number + 1 of the first reference record of the open file whose Refer
// equals the name (both ending at a zero character; only A-Z and a-z are
// folded; blanks count); 0 when none does.
int qb_search_reference(const QbFileHeader& header, int handle, std::string_view refname);

// Searches the named exam or bank (see qbname.h): -1 when the file cannot be
// opened, 0 when no record has the name, else the record's number + 1.
int qb_find_reference(std::string_view name, int exam, std::string_view refname);

// The same on a full path, but 0 also when the file cannot be opened.
int qb_find_reference_in(std::string_view path, std::string_view refname);
