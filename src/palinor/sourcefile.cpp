// The source-file prompt, the opening of the older file and its recognition
// by the tag of its first record.
#include <vector>

#include "importers/lineeditor.h"
#include "palinor/palinor.h"
#include "platform/doserror.h"
#include "platform/runerror.h"
#include "platform/dostext.h"
#include "platform/pause.h"
#include "platform/recfile.h"
#include "platform/rtscreen.h"

PalinorGo Palinor::ImportNamedFile() {
  at(STEP_SOURCE_PROMPT);
  const std::string name = PromptSourceFile();
  if (name.empty()) {
    ClearRows(17, 19);
    return PalinorGo::ScopeChoice;
  }
  SourceName = UpperCaseName(name);
  ClearRows(4, 20);
  // The user's file is only read: it is never created, emptied or removed.
  DosRecordFile file;
  try {
    at(STEP_OPEN_SOURCE);
    if (!file.open(SourceDrive + SourceName + Kind->extension, Kind->record_length, true))
      throw RunError(dos_last_error());
    RecordCount = legacy_record_count(file.length(), Kind->record_length);
  } catch (const RunError& e) {
    const PalinorDecision d = LegacyImportErrorHandler(e.number);
    if (d.action != PalinorAction::NotRecognized) return PalinorGo::SourceFile;
  }
  at(STEP_EMPTY_CHECK);
  if (!file.is_open() || file.length() <= 0) {
    file.close();
    ReportUnrecognizedFile();
    ClearRows(17, 19);
    return PalinorGo::ScopeChoice;
  }
  if (CheckLegacyTag(file)) return PalinorGo::TargetBank;
  ReportUnrecognizedFile();
  return PalinorGo::FormatChosen;
}

// True when the first item of record 1 is the kind's extension, same case.
bool Palinor::CheckLegacyTag(DosRecordFile& file) {
  at(1123);
  std::vector<std::uint8_t> record(Kind->record_length);
  if (file.read(1, record.data()) < 0) throw RunError(dos_last_error());
  std::string tag;
  if (legacy_read_tag(record, tag) != LegacyRead::Ok) throw RunError(ERROR_RECORD_OVERFLOW);
  at(1124);
  file.close();
  return tag == Kind->extension;
}

void Palinor::ReportUnrecognizedFile() {
  at(7500);
  ShowBriefly(12, 18, "File is not recognized as an KESTIN 1.0(+) file.");
}

// The "Import:" field: the typed name, or the one picked from the list that
// F1 shows. Esc in the list starts the prompt again with an empty field.
std::string Palinor::PromptSourceFile() {
  for (;;) {
    at(1900);
    normal();
    put(18, 1, dos_text("        Import: │         ║ (Press <F1> to see a list of available files.)    "));
    DrawEntryBox(18, 18, 8);
    std::string text;
    LineEditor editor(nullptr);
    editor.allow_f1();
    if (EditSourceField(editor, text)) {
      at(1990);
      return without_trailing_blanks(text);
    }
  }
}

// Edits the field; the editor allows F1 once for each time the field is
// entered anew. True when the text is the name, false when the list was left
// with Esc.
bool Palinor::EditSourceField(LineEditor& editor, std::string& text) {
  for (;;) {
    at(STEP_EDIT_SOURCE);
    if (editor.EditLine(18, 18, 8, text) != LineEditor::F1) return true;
    at(1908);
    ClearRows(4, 12);
    highlight();
    put(4, 1, "Available Files:");
    normal();
    std::vector<std::string> names;
    try {
      at(STEP_LIST);
      names = ListFiles(SourceDrive + text + "*" + Kind->extension);
    } catch (const RunError& e) {
      LegacyImportErrorHandler(e.number);
      continue;
    }
    ShowFileCells(names, LIST_PICK_CELLS);
    at(1922);
    put(18, 29, "Press <Enter> to accept, <Esc> to type a filename.");
    return PickFromList(names, text);
  }
}
