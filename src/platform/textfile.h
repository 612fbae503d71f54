// Text files as the DOS run time reads and writes them: lines end in CR LF
// when written; a read accepts CR LF or LF, and Ctrl-Z (26) ends the file.
#pragma once

#include <string>
#include <string_view>

// The most characters of one line that read_whole_line keeps.
constexpr std::size_t DOS_LINE_MAX = 32767;

// What a text file may begin with that is not text: a UTF-8 byte-order
// mark (EF BB BF), as many editors save it, is dropped by the readers of
// files that such editors make (question texts, rosters); files the suite
// and its authoring product write are read byte for byte, as DOS reads them.
enum class DosTextStart {
  AsIs,
  SkipUtf8Mark,
};

// What read_whole_line found.
enum class DosLineResult {
  Line,    // a line (perhaps empty) was read
  End,     // the end of the file, nothing read
  Failed,  // a read failed (dos_last_error tells the DOS error number)
};

class DosTextFile {
 public:
  DosTextFile() = default;
  ~DosTextFile();
  DosTextFile(const DosTextFile&) = delete;
  DosTextFile& operator=(const DosTextFile&) = delete;

  // Opens an existing file for reading; false (dos_last_error set) when it
  // cannot be opened.
  bool open_read(std::string_view dos_path, DosTextStart start = DosTextStart::AsIs);
  // Creates or truncates a file for writing.
  bool create(std::string_view dos_path);
  // Opens for appending, creating the file when it is missing.
  bool open_append(std::string_view dos_path);
  bool is_open() const { return handle_ >= 0; }
  // Closes; for a written file false when the last data could not be written.
  bool close();

  // Reads as C's fgets does with a buffer of max + 1: at most max characters,
  // ending after the first line feed. A CR LF reads as a single LF. False at
  // the end of the file (nothing read) or on a read failure, also one in the
  // middle of a line (dos_last_error tells which).
  bool gets(std::string& text, std::size_t max);
  // Reads one line of at most max characters without its line end (CR LF or
  // LF); the rest of a longer line is the next line. False at the end.
  bool read_line(std::string& line, std::size_t max);

  // Reads one whole line without its line end (CR LF or LF). At most
  // DOS_LINE_MAX characters are kept; the rest of a longer line is dropped,
  // never returned as a next line. A last line without a line end is a line.
  DosLineResult read_whole_line(std::string& line);

  // Writes text, each LF becoming CR LF. False on a failed write.
  bool write(std::string_view text);
  // Writes the line and CR LF.
  bool write_line(std::string_view line);

 private:
  bool fill();
  void skip_utf8_mark();
  bool flush();
  int handle_ = -1;
  bool writing_ = false;
  bool at_end_ = false;
  bool failed_ = false;
  bool skip_mark_ = false;  // the first read drops a byte-order mark
  std::string buffer_;
  std::size_t pos_ = 0;
};
