// Treats its input as a settings file: the authoring program's CORVALE4.DEF
// and the test-taking TESSALY.DEF are read into a settings record, and the
// test-taking program starts on it, reading TESSALY.DEF with the library's
// reader and with its own, until it waits for the first key. Nothing may
// crash, hang or read outside a buffer.
#include "fuzzfolder.h"
#include "library/settings.h"
#include "platform/headless.h"
#include "fuzztessaly.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_enter_folder("settingsfuzz");
  fuzz_put_file("CORVALE4.DEF", data, size);
  fuzz_put_file("TESSALY.DEF", data, size);
  SettingsRecord record;
  def_read_corvale(record);
  def_read_tessaly(record, "TESSALY.DEF");
  Settings = SettingsRecord{};
  HeadlessSession session;  // no keys: the first wait for one ends the run
  fuzz_run_tessaly();
  return 0;
}
