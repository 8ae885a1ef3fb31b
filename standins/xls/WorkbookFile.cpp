#include "WorkbookFile.h"

#include <algorithm>
#include <fstream>
#include <streambuf>
#include <string_view>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

#include "BiffReader.h"
#include "BiffWriter.h"
#include "CompoundFileReader.h"
#include "CompoundFileWriter.h"
#include "fileio/WriteSeam.h"
#include "textcodec/Utf8.h"

namespace xls {
namespace {

std::string Shown(const std::filesystem::path& path) { return textcodec::Utf8::FromPath(path); }

// A save writes its temporary file beside the workbook, under the workbook's name with
// ".saving" added; where a file of that name is not one a save of ours left, under that
// name with a number after it. It creates the file only where no file is, and until it
// writes the container's header, last, the file starts with the first mark instead. The
// second fills the start of a free sector after the container's parts, which the header
// leaves as it is: a file of those names that is empty, starts with the first mark or
// ends with that sector is what a save that never ended, or never took the workbook's
// name, left. The workbook keeps the sector until its first append in place cuts it.
constexpr int kTemporaryNames = 10;
constexpr std::string_view kUnfinishedMark = "Unfinished save of a workbook by the Excel driver\n";
constexpr std::string_view kSavedMark = "Workbook saved whole by the Excel driver\n";
constexpr size_t kHeaderSize = 512;
constexpr uint64_t kSectorSize = 512;

std::filesystem::path TemporaryOf(const std::filesystem::path& path, int n) {
  std::filesystem::path temporary = path;
  temporary += u".saving";
  if (n > 0) temporary += std::to_string(n + 1);
  return temporary;
}

void Remove(const std::filesystem::path& path) {
  std::error_code ignored;
  if (std::filesystem::exists(path, ignored) && fileio::WriteSeam::Allows()) std::filesystem::remove(path, ignored);
}

bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found || ec;
}

// Whether the file holds the mark at the offset.
bool MarkedAt(const fileio::PositionedFile& file, uint64_t size, uint64_t offset, std::string_view mark) {
  std::string bytes(mark.size(), '\0');
  return size >= offset + bytes.size() && file.read(offset, bytes.data(), bytes.size()) && bytes == mark;
}

// Removes what a save left under the name: a regular file that no one has open, empty,
// starting with the unfinished save's mark or ending with the sector that holds the
// saved one, checked and removed through one handle. Anything else (the user's own file,
// a folder, a save going on elsewhere) stays.
void RemoveLeftover(const std::filesystem::path& temporary) {
  std::error_code ec;
  if (std::filesystem::symlink_status(temporary, ec).type() != std::filesystem::file_type::regular || ec) return;
  fileio::PositionedFile file;
  if (!file.open(temporary, fileio::PositionedFile::Mode::Claim)) return;
  const uint64_t size = file.size();
  const bool endsInASector = size > kSectorSize && size % kSectorSize == 0;
  if (size == 0 || MarkedAt(file, size, 0, kUnfinishedMark) ||
      (endsInASector && MarkedAt(file, size, size - kSectorSize, kSavedMark)))
    file.remove(temporary);
}

// A new temporary file beside the workbook, under the first of its names where no file
// is, or is once a leftover there is removed. XlsError when there is none.
std::filesystem::path CreateTemporary(const std::filesystem::path& path, fileio::PositionedFile& file) {
  for (int n = 0; n < kTemporaryNames; ++n) {
    const std::filesystem::path temporary = TemporaryOf(path, n);
    if (file.open(temporary, fileio::PositionedFile::Mode::CreateNew)) return temporary;
    // Not taken, yet it cannot be created: the folder cannot be written.
    if (!Exists(temporary)) throw WorkbookFile::NotWritten(path, file.full());
    RemoveLeftover(temporary);
    if (file.open(temporary, fileio::PositionedFile::Mode::CreateNew)) return temporary;
  }
  throw XlsError(kStateGeneral, "The workbook cannot be written: " + Shown(path) + " (the names its save takes beside it, " +
                                    Shown(TemporaryOf(path, 0).filename()) + " to " +
                                    Shown(TemporaryOf(path, kTemporaryNames - 1).filename()) +
                                    ", are all taken by other files).");
}

// The program that keeps a save from putting its temporary file in the workbook's place:
// another one holding the workbook or the temporary file open.
enum class Holder { None, Workbook, Temporary };

#ifdef _WIN32
// A rename over a file that another program has open is refused, whatever sharing that
// program allows, and so is the rename of a file another program has open without
// allowing it; a virus scanner or an indexer lets go of it in a moment.
constexpr int kRenameRetries = 5;
constexpr DWORD kRenamePauseMs = 50;

bool OpenElsewhere(const std::filesystem::path& path) {
  fileio::PositionedFile file;
  return !file.open(path, fileio::PositionedFile::Mode::ReadOnlyOne) && file.inUse();
}
#endif

// Puts the temporary file in the target's place; false when it cannot, with the holder
// set when another program holds the target or the temporary file open.
bool ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to, Holder& holder) {
  if (!fileio::WriteSeam::Allows()) return false;
#ifdef _WIN32
  for (int retry = 0;; ++retry) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    const DWORD error = GetLastError();
    const bool held = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                      (error == ERROR_ACCESS_DENIED && (OpenElsewhere(to) || OpenElsewhere(from)));
    if (!held || retry == kRenameRetries) {
      if (held) holder = OpenElsewhere(to) ? Holder::Workbook : OpenElsewhere(from) ? Holder::Temporary : Holder::None;
      return false;
    }
    Sleep(kRenamePauseMs);
  }
#else
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  return !ec;
#endif
}

// A stream's bytes into a file, in writes of a buffer's size or of what comes whole. The
// first `held` bytes reach the file only with WriteHeld: until then it starts with `mark`.
class FileOut : public std::streambuf {
 public:
  FileOut(fileio::PositionedFile& file, size_t held, std::string_view mark)
      : file_(file), buffer_(64 * 1024), heldSize_(held) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    good_ = file_.write(0, mark.data(), mark.size());
  }
  bool Good() const { return good_; }
  bool WriteHeld() { return Flush() && good_ && (good_ = file_.write(0, held_.data(), held_.size())); }

 protected:
  int_type overflow(int_type c) override {
    if (!Flush()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (static_cast<size_t>(n) < buffer_.size()) return std::streambuf::xsputn(s, n);
    return Flush() && Write(s, static_cast<size_t>(n)) ? n : 0;
  }
  int sync() override { return Flush() ? 0 : -1; }

 private:
  bool Flush() {
    const size_t size = static_cast<size_t>(pptr() - pbase());
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return size == 0 || Write(buffer_.data(), size);
  }
  bool Write(const char* data, size_t size) {
    const size_t kept = offset_ < heldSize_ ? static_cast<size_t>(std::min<uint64_t>(size, heldSize_ - offset_)) : 0;
    held_.insert(held_.end(), data, data + kept);
    if (size > kept) good_ = good_ && file_.write(offset_ + kept, data + kept, size - kept);
    offset_ += size;
    return good_;
  }

  fileio::PositionedFile& file_;
  std::vector<char> buffer_;
  const size_t heldSize_;
  std::vector<char> held_;
  uint64_t offset_ = 0;
  bool good_ = true;
};

std::vector<uint8_t> ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw XlsError(kStateCannotOpen, "The workbook file cannot be opened: " + Shown(path));
  const std::streamoff size = in.tellg();
  if (size < 0) throw XlsError(kStateCannotOpen, "The workbook file cannot be read: " + Shown(path));
  std::vector<uint8_t> file(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(file.data()), size))
    throw XlsError(kStateCannotOpen, "The workbook file cannot be read: " + Shown(path));
  return file;
}

size_t WorkbookEntry(const CompoundFileReader& container) {
  const std::optional<size_t> workbook = container.Find(u"Workbook");
  if (workbook && container.Entries()[*workbook].type == 2) return *workbook;
  if (container.Find(u"Book"))
    throw XlsError(kStateCannotOpen, "The file is not an Excel 97-2003 workbook (it was saved in an older Excel format).");
  throw XlsError(kStateCannotOpen, "The file is not an Excel 97-2003 workbook (it holds no workbook).");
}

// The streams beside the workbook's that readers see, the workbook's first; storages
// there hold macros or embedded objects, which the workbook refers to.
std::vector<size_t> StreamsOf(const CompoundFileReader& container, size_t workbook, bool& storages) {
  std::vector<size_t> streams = {workbook};
  storages = false;
  for (size_t i : container.Reached()) {
    if (container.Entries()[i].type == 1) storages = true;
    if (container.Entries()[i].type == 2 && i != workbook) streams.push_back(i);
  }
  return streams;
}

// A stream's name as a user reads it: the control character some names start with left out.
std::string ShownName(std::u16string_view name) {
  while (!name.empty() && name.front() < u' ') name.remove_prefix(1);
  return textcodec::Utf8::FromUtf16(name);
}

Workbook ParseChecked(const std::vector<uint8_t>& file, const std::optional<FileStamp>& stamp,
                      std::optional<SavedWorkbook>* appendable) {
  const CompoundFileReader container(file);
  const size_t workbook = WorkbookEntry(container);
  // Sectors past its size hold what a write cut short left out of it (the size not changed
  // yet, or the sectors not written): what the size states is not the workbook.
  if (container.RunsPastSize(workbook))
    throw XlsError(kStateCannotOpen,
                   "The workbook file is damaged (the workbook stream's sectors run on past its recorded size).");
  std::vector<uint8_t> stream = container.ReadEntry(workbook);
  Workbook book = BiffReader::Read(stream);
  book.rootClass = container.RootClass();
  // Streams beside the workbook's (document properties and the like) are written back as
  // they are by a whole save, which reads them then; here they are only checked, so that
  // a damaged one costs a refusal to change the workbook, not its reading.
  bool storages = false;
  const std::vector<size_t> streams = StreamsOf(container, workbook, storages);
  if (storages) book.NoteLoss("it holds macros or embedded objects");
  if (const std::optional<size_t> unsound = container.FirstUnsound(streams))
    book.NoteLoss("its part '" + ShownName(container.Entries()[*unsound].name) + "' is damaged");
  book.carriedUnread = streams.size() > 1;
  if (stamp && book.Rewritable() && !book.sheets.empty())
    if (std::optional<CompoundLayout> layout = container.LayoutOf(u"Workbook"))
      if (const std::optional<SheetLayout> lastSheet = BiffReader::LastSheetLayout(stream))
        appendable->emplace(SavedWorkbook{std::move(stream), *lastSheet, std::move(*layout), *stamp});
  return book;
}

Workbook Parse(const std::vector<uint8_t>& file, const std::optional<FileStamp>& stamp,
               std::optional<SavedWorkbook>* appendable) {
  try {
    return ParseChecked(file, stamp, appendable);
  } catch (const XlsError& e) {
    throw XlsError::OfContent(e);
  }
}

}  // namespace

Workbook WorkbookFile::Load(const std::filesystem::path& path, std::optional<SavedWorkbook>* appendable) {
  // Taken before reading, so that a change while reading shows as a change.
  const std::optional<FileStamp> stamp = appendable ? FileStamp::Of(path) : std::nullopt;
  return Parse(ReadWhole(path), stamp, appendable);
}

std::vector<CarriedStream> WorkbookFile::Carried(const std::filesystem::path& path) {
  const std::vector<uint8_t> file = ReadWhole(path);
  const CompoundFileReader container(file);
  bool storages = false;
  const std::vector<size_t> streams = StreamsOf(container, WorkbookEntry(container), storages);
  if (container.FirstUnsound(streams))
    throw XlsError(kStateGeneral, "The workbook " + Shown(path) + " changed since it was read; it is left as it is.");
  std::vector<CarriedStream> carried;
  for (size_t k = 1; k < streams.size(); ++k)
    carried.push_back({container.Entries()[streams[k]].name, container.ReadEntry(streams[k])});
  return carried;
}

Workbook WorkbookFile::Load(const fileio::PositionedFile& file, const std::filesystem::path& path,
                            std::optional<SavedWorkbook>* appendable) {
  const uint64_t size = file.size();
  const std::optional<FileStamp> stamp = appendable ? FileStamp::Of(file, size) : std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!file.read(0, bytes.data(), bytes.size()))
    throw XlsError(kStateCannotOpen, "The workbook file cannot be read: " + Shown(path));
  return Parse(bytes, stamp, appendable);
}

void WorkbookFile::Save(const std::filesystem::path& path, const Workbook& book, SavedWorkbook* saved) {
  SheetLayout lastSheet;
  std::vector<uint8_t> stream = BiffWriter::Write(book, &lastSheet);
  CompoundLayout layout;
  bool written = false, full = false;
  Holder holder = Holder::None;
  std::filesystem::path temporary;
  {
    fileio::PositionedFile file;
    temporary = CreateTemporary(path, file);
    FileOut buffer(file, kHeaderSize, kUnfinishedMark);
    std::ostream out(&buffer);
    layout = CompoundFileWriter::Write(out, u"Workbook", stream, book.carried, book.rootClass, kSavedMark);
    out.flush();
    // On the disk before it takes the workbook's name: a rename reaches the disk
    // without the data of the file it renames.
    written = out && buffer.WriteHeld() && file.sync();
    full = file.full();
  }
  if (written && ReplaceFile(temporary, path, holder)) {
    // A stamp that cannot be taken matches no file: the next write saves whole.
    if (saved) *saved = SavedWorkbook{std::move(stream), lastSheet, std::move(layout), FileStamp::Of(path).value_or(FileStamp{})};
    return;
  }
  // A temporary file another program holds stays until that program lets it go; the next
  // writer removes it then.
  Remove(temporary);
  if (holder == Holder::Workbook) throw InUse(path);
  if (holder == Holder::Temporary)
    throw XlsError(kStateGeneral, "The workbook cannot be written: " + Shown(path) + " (its temporary file " +
                                      Shown(temporary.filename()) +
                                      " is open in another program); the workbook is left as it is. Save again "
                                      "once that program has closed the file.");
  throw NotWritten(path, full);
}

void WorkbookFile::RemoveUnfinishedSaves(const std::filesystem::path& path) {
  for (int n = 0; n < kTemporaryNames; ++n) RemoveLeftover(TemporaryOf(path, n));
}

XlsError WorkbookFile::InUse(const std::filesystem::path& path) {
  return XlsError(kStateCannotOpen,
                  "The workbook " + Shown(path) + " is open in another program. Close it there, then save again.");
}

XlsError WorkbookFile::NotWritten(const std::filesystem::path& path, bool diskFull) {
  if (diskFull)
    return XlsError(kStateGeneral, "The disk is full: the workbook " + Shown(path) +
                                       " cannot be written. It keeps what was saved before.");
  return XlsError(kStateGeneral, "The workbook cannot be written: " + Shown(path));
}

}  // namespace xls
