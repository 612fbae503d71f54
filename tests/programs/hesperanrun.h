// A whole run of the roster importer on the headless screen, in a temporary
// working folder, with scripted keys.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "hesperan/gradebook.h"
#include "hesperan/hesperan.h"
#include "platform/faultplan.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "support/tempdrive.h"

class HesperanRun : public ::testing::Test {
 protected:
  TempDrive drive;
  HeadlessSession s;
  std::unique_ptr<Hesperan> program = std::make_unique<Hesperan>();

  void TearDown() override { dos_fault_clear(); }

  // What ended the run.
  enum class Ended { KeysUsed, Exit, Restart };
  Ended ended = Ended::KeysUsed;
  int status = -1;

  // Runs until the program ends, asks for a restart, or waits for a key the
  // script does not hold (the screen then shows where it waits).
  Ended run() {
    try {
      program->run();
    } catch (const HesperanExit& e) {
      status = e.status;
      return ended = Ended::Exit;
    } catch (const HesperanRestart&) {
      return ended = Ended::Restart;
    } catch (const HeadlessKeysExhausted&) {
    }
    return ended = Ended::KeysUsed;
  }

  // The keys of one import from the menu: I, the drive, the roster's name and
  // extension, and Enter on the gradebook name the roster's name offers.
  void import_keys(const std::string& name, const std::string& extension) {
    s.type("I\r" + name + "\r" + extension + "\r\r");
  }

  // Every file of the working folder, by name.
  std::set<std::string> files() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(drive.path()))
      names.insert(entry.path().filename().string());
    return names;
  }

  std::string row(int r) const { return s.text(r - 1); }
  std::uint8_t attr(int r, int c) const { return s.attr(r - 1, c - 1); }
  std::uint8_t ch(int r, int c) const { return s.ch(r - 1, c - 1); }
};

// A gradebook as a new one of these students holds it.
inline std::string gradebook_of(std::vector<GbStudent> students) {
  Gradebook book;
  book.students = std::move(students);
  return gb_encode(book);
}
