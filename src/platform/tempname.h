// A name for a new file beside another that no entry of the folder has: the
// temporary name a file is written under before it takes the other's place.
#pragma once

#include <string>
#include <string_view>

// The DOS path of stem + four digits + ".TMP" ("COPY0000.TMP") in the folder
// of path (its text up to the last separator or drive colon) that names no
// file or folder there yet. The stem is at most four characters of a DOS
// name. Empty when all 10000 names are taken or the folder cannot be reached
// (dos_last_error set).
std::string dos_temp_name_beside(std::string_view path, std::string_view stem);
