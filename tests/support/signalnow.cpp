/*
 * Reads the working folder into a map, and plans such a reading for the middle of a writer's work,
 * right after the clean-ups have run.
 */
#include "support/signalnow.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/cleanup.h"

namespace fs = std::filesystem;

FolderTree folder_tree() {
  FolderTree tree;
  const fs::path root = fs::current_path();
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).generic_string();
    if (entry.is_directory()) {
      tree[name + "/"] = "";
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    tree[name] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  return tree;
}

void signal_at(DosFaultOp op, int nth, std::optional<FolderTree>& left) {
  left.reset();
  // The plan keeps a reference to left, so the caller's variable must still exist when the
  // operation comes.
  dos_fault_plan_call(op, nth, [&left] {
    cleanup_run_all();
    left = folder_tree();
  });
}
