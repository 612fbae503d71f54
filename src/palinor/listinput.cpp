#include "palinor/listinput.h"

namespace {

// One item from position i; i moves past the comma that ends it, or to the
// end of the line. True when a comma ended it.
bool next_item(std::string_view line, std::size_t& i, std::string& item) {
  while (i < line.size() && line[i] == ' ') ++i;
  std::size_t stop = 0;
  if (i < line.size() && line[i] == '"') {
    const std::size_t close = line.find('"', i + 1);
    item.assign(line.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1));
    stop = close == std::string_view::npos ? line.size() : line.find(',', close + 1);
  } else {
    stop = line.find(',', i);
    item.assign(line.substr(i, stop == std::string_view::npos ? std::string_view::npos : stop - i));
    item.erase(item.find_last_not_of(' ') + 1);
  }
  if (stop == std::string_view::npos || stop >= line.size()) {
    i = line.size();
    return false;
  }
  i = stop + 1;
  return true;
}

}  // namespace

std::vector<std::string> list_items(std::string_view line) {
  std::vector<std::string> items;
  std::size_t i = 0;
  for (bool more = true; more;) {
    std::string item;
    more = next_item(line, i, item);
    items.push_back(std::move(item));
  }
  return items;
}
