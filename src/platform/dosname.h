// The DOS rules for file names: 1 to 8 characters, an optional extension of 1
// to 3, no blanks and none of \ / : * ? " < > |.
#pragma once

#include <string>
#include <string_view>

// True when name is one valid DOS name (no path, no wildcard).
bool dos_valid_name(std::string_view name);

// True when pattern is a valid DOS name in which * and ? may also stand.
bool dos_valid_pattern(std::string_view pattern);

// DOS wildcard match, case-insensitive: * matches the rest of the name part or
// of the extension, ? one character (or none at the end of a part). "*.*"
// matches every name, with or without an extension.
bool dos_match(std::string_view pattern, std::string_view name);

// ASCII upper case of a name (DOS folds only A-Z).
std::string dos_upper(std::string_view text);

// Case-insensitive equality over ASCII letters.
bool dos_same_name(std::string_view a, std::string_view b);
