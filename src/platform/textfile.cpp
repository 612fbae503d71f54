/*
 * Reads and writes DOS text through one buffer that serves either direction, depending on how the
 * file was opened. Reading pulls in chunks of 4096 bytes, and gets takes characters from pos_ on;
 * read_line and read_whole_line build on gets. Writing appends to the same buffer, which goes to
 * the file once it holds a chunk, or at close. A failure is remembered until close, so later reads
 * and writes fail too.
 */
#include "platform/textfile.h"

#include "platform/dosfile.h"

namespace {
constexpr std::size_t kChunk = 4096;
constexpr char kCtrlZ = 26;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
}  // namespace

DosTextFile::~DosTextFile() { close(); }

bool DosTextFile::open_read(std::string_view dos_path, DosTextStart start) {
  close();
  handle_ = dos_open(dos_path, DosAccess::Read);
  writing_ = false;
  skip_mark_ = start == DosTextStart::SkipUtf8Mark;
  return handle_ >= 0;
}

bool DosTextFile::create(std::string_view dos_path) {
  close();
  handle_ = dos_create(dos_path);
  writing_ = true;
  return handle_ >= 0;
}

bool DosTextFile::open_append(std::string_view dos_path) {
  close();
  handle_ = dos_open(dos_path, DosAccess::ReadWrite);
  if (handle_ < 0) handle_ = dos_create(dos_path);
  if (handle_ >= 0 && dos_seek(handle_, 0, DosSeek::End) < 0) failed_ = true;
  writing_ = true;
  return handle_ >= 0;
}

bool DosTextFile::close() {
  if (handle_ < 0) return true;
  bool ok = !writing_ || flush();
  // dos_close stands first in the chain so that the handle is given up even when the flush failed.
  ok = dos_close(handle_) && ok && !failed_;
  handle_ = -1;
  writing_ = at_end_ = failed_ = skip_mark_ = false;
  buffer_.clear();
  pos_ = 0;
  return ok;
}

bool DosTextFile::fill() {
  if (at_end_ || failed_ || handle_ < 0) return false;
  // Only bytes already taken are dropped; unread ones stay in front of the new chunk, which lets
  // skip_utf8_mark gather its three bytes over several short reads.
  buffer_.erase(0, pos_);
  pos_ = 0;
  std::size_t old = buffer_.size();
  buffer_.resize(old + kChunk);
  long got = dos_read_some(handle_, buffer_.data() + old, kChunk);
  buffer_.resize(old + static_cast<std::size_t>(got > 0 ? got : 0));
  if (got < 0) failed_ = true;
  if (got <= 0) at_end_ = true;
  return got > 0;
}

// The mark counts only whole and at the very start; fewer bytes, or others,
// are text.
void DosTextFile::skip_utf8_mark() {
  skip_mark_ = false;
  while (buffer_.size() - pos_ < kUtf8Mark.size() && fill()) {
  }
  if (std::string_view(buffer_).substr(pos_, kUtf8Mark.size()) == kUtf8Mark) pos_ += kUtf8Mark.size();
}

bool DosTextFile::gets(std::string& text, std::size_t max) {
  text.clear();
  if (failed_) return false;
  if (skip_mark_) skip_utf8_mark();
  while (text.size() < max) {
    if (pos_ >= buffer_.size() && !fill()) break;
    char c = buffer_[pos_];
    if (c == kCtrlZ) {
      // The end must stick: with nothing held and at_end_ set, fill reads no more and later calls
      // return false.
      at_end_ = true;
      buffer_.clear();
      pos_ = 0;
      break;
    }
    ++pos_;
    if (c == '\r') {
      // The CR may be the last byte held, with its LF in the next chunk. At the end of the file
      // the CR stays as text.
      if (pos_ >= buffer_.size()) fill();
      if (pos_ < buffer_.size() && buffer_[pos_] == '\n') {
        ++pos_;
        c = '\n';
      }
    }
    text.push_back(c);
    if (c == '\n') break;
  }
  // A read that failed partway through is a failure, not a short line.
  if (failed_) text.clear();
  return !text.empty();
}

bool DosTextFile::read_line(std::string& line, std::size_t max) {
  if (!gets(line, max)) return false;
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return true;
}

DosLineResult DosTextFile::read_whole_line(std::string& line) {
  line.clear();
  std::string piece;
  bool any = false;
  while (gets(piece, DOS_LINE_MAX)) {
    any = true;
    // gets returns true only with text, so back() is valid. A line of exactly 32767 characters
    // comes as one full piece and then a lone line feed, which adds nothing and ends the line.
    const bool ended = piece.back() == '\n';
    if (ended) piece.pop_back();
    if (line.size() < DOS_LINE_MAX) line.append(piece, 0, DOS_LINE_MAX - line.size());
    if (ended) break;
  }
  if (failed_) {
    line.clear();
    return DosLineResult::Failed;
  }
  return any ? DosLineResult::Line : DosLineResult::End;
}

bool DosTextFile::flush() {
  if (buffer_.empty() || failed_) return !failed_;
  if (!dos_write(handle_, buffer_.data(), buffer_.size())) failed_ = true;
  buffer_.clear();
  return !failed_;
}

bool DosTextFile::write(std::string_view text) {
  if (handle_ < 0 || !writing_) return false;
  for (char c : text) {
    if (c == '\n') buffer_.push_back('\r');
    buffer_.push_back(c);
  }
  return buffer_.size() < kChunk ? !failed_ : flush();
}

bool DosTextFile::write_line(std::string_view line) { return write(line) && write("\n"); }
