// Items of a text line in the list form that data files use: an item ends at
// a comma or at the end of the line; leading blanks are skipped; an unquoted
// item loses its trailing blanks; an item in double quotes may hold commas,
// and whatever follows its closing quote up to the next comma is dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Every item of the line, in order: one more than the commas that end items,
// so an empty line holds one empty item.
std::vector<std::string> list_items(std::string_view line);
