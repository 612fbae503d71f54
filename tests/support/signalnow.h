// An ending signal in a test, at a chosen moment of a writer's work: the
// clean-ups run there as the signal handler runs them, and the files are
// taken as the program's end would leave them.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/faultplan.h"

// Every file and folder below the working folder by its path there, a
// folder's ending in "/" ("a/", "a/TESSALY.DEF"), with a file's bytes.
using FolderTree = std::map<std::string, std::string>;
FolderTree folder_tree();

// Plans the signal at the nth operation of the kind from now on (before the
// operation itself): `left` then becomes the folder as the handler leaves
// it. It stays empty when the operation never came.
void signal_at(DosFaultOp op, int nth, std::optional<FolderTree>& left);
