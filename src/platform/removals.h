// Files and one folder that must not outlive the program: a staging folder
// that holds students' names is removed on every way out, a signal included.
//
// Each DOS path is turned into its host path when it is added, so that the
// removal itself only unlinks and removes prepared paths and is safe inside
// the terminal's signal handler (cleanup.h). Only what was added is removed:
// the files, then the folder.
#pragma once

#include <atomic>
#include <string>
#include <string_view>

class DosRemovals {
 public:
  // Registers the removal with the clean-ups of every way out.
  DosRemovals();
  // Removes what is left (remove_all) and unregisters.
  ~DosRemovals();
  DosRemovals(const DosRemovals&) = delete;
  DosRemovals& operator=(const DosRemovals&) = delete;

  // The folder, removed after its files. False (dos_last_error set) when the
  // path does not name an existing folder.
  bool add_folder(std::string_view dos_path);
  // A file about to be made (it need not exist yet). False (dos_last_error
  // set) when the path cannot name a file.
  bool add_file(std::string_view dos_path);
  // Removes every file added and then the folder, and forgets them; true
  // when the folder (if any) is gone.
  bool remove_all();
  // Forgets every file and the folder without removing them (they have
  // become the user's files).
  void release() { forget(); }

 private:
  struct Node {
    std::string host;
    Node* next = nullptr;
  };
  static void run(void* self);
  void remove_prepared() const;
  void forget();

  std::atomic<Node*> files_{nullptr};
  std::atomic<Node*> folder_{nullptr};
  int id_ = -1;
};
