#include "platform/removals.h"

#include <unistd.h>

#include "platform/cleanup.h"
#include "platform/doserror.h"
#include "platform/drives.h"

DosRemovals::DosRemovals() : id_(cleanup_register(&DosRemovals::run, this)) {}

DosRemovals::~DosRemovals() {
  remove_all();
  cleanup_unregister(id_);
}

bool DosRemovals::add_folder(std::string_view dos_path) {
  std::string host;
  if (int err = dos_resolve(dos_path, DosResolve::Existing, host)) {
    dos_set_last_error(err);
    return false;
  }
  // The node is whole before it is published: a signal may come at any time.
  Node* node = new Node{host, nullptr};
  delete folder_.exchange(node);
  return true;
}

bool DosRemovals::add_file(std::string_view dos_path) {
  std::string host;
  if (int err = dos_resolve(dos_path, DosResolve::ForCreate, host)) {
    dos_set_last_error(err);
    return false;
  }
  Node* node = new Node{host, files_.load()};
  files_.store(node);
  return true;
}

void DosRemovals::run(void* self) { static_cast<const DosRemovals*>(self)->remove_prepared(); }

// Only unlink and rmdir on prepared paths: this also runs in a signal handler.
void DosRemovals::remove_prepared() const {
  for (const Node* node = files_.load(); node != nullptr; node = node->next) ::unlink(node->host.c_str());
  if (const Node* folder = folder_.load()) ::rmdir(folder->host.c_str());
}

bool DosRemovals::remove_all() {
  remove_prepared();
  const Node* folder = folder_.load();
  const bool gone = folder == nullptr || ::access(folder->host.c_str(), F_OK) != 0;
  forget();
  return gone;
}

// Each list is taken out before its nodes are freed, so that a signal meanwhile
// finds either the whole list or none.
void DosRemovals::forget() {
  for (Node* node = files_.exchange(nullptr); node != nullptr;) {
    Node* next = node->next;
    delete node;
    node = next;
  }
  delete folder_.exchange(nullptr);
}
