/*
 * Reads a text file with one line of look-ahead: at_end fetches and keeps the next line, and read
 * hands that one over before it touches the file again.
 */
#include "gravelin/textsource.h"

#include "platform/doserror.h"

bool TextSource::open(std::string_view dos_path) {
  close();
  return file_.open_read(dos_path, DosTextStart::SkipUtf8Mark);
}

void TextSource::close() {
  if (file_.is_open()) file_.close();
  ahead_.reset();
}

bool TextSource::at_end() {
  if (!file_.is_open()) return true;
  if (!ahead_) {
    ahead_ = file_.read_whole_line(ahead_line_);
    ahead_error_ = dos_last_error();
  }
  return *ahead_ == DosLineResult::End;
}

DosLineResult TextSource::read(std::string& line) {
  if (!ahead_) return file_.is_open() ? file_.read_whole_line(line) : DosLineResult::End;
  const DosLineResult result = *ahead_;
  ahead_.reset();
  if (result == DosLineResult::Line) line.swap(ahead_line_);
  // Other calls may have changed the last error since the look-ahead, so the kept one is put back.
  if (result == DosLineResult::Failed) dos_set_last_error(ahead_error_);
  return result;
}
