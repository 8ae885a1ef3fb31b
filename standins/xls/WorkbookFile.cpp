#include "WorkbookFile.h"

#include <fstream>
#include <streambuf>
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
// name with a number after it.
constexpr int kTemporaryNames = 10;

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

// Whether the name is free for a temporary file: nothing has it, or what a save of ours
// left there, which goes: a regular file, empty or a compound file, that no one has open.
// Anything else (the user's own file, a folder, a save going on elsewhere) stays.
bool FreeForSaving(const std::filesystem::path& temporary) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::symlink_status(temporary, ec);
  if (status.type() == std::filesystem::file_type::not_found) return true;
  if (ec || status.type() != std::filesystem::file_type::regular) return false;
  {
    fileio::PositionedFile file;
    if (!file.open(temporary, fileio::PositionedFile::Mode::ReadOnlyOne)) return false;
    std::vector<uint8_t> head(8);
    if (file.size() != 0 && !(file.read(0, head.data(), head.size()) && CompoundFileReader::HasSignature(head)))
      return false;
  }
  Remove(temporary);
  return !std::filesystem::exists(temporary, ec) && !ec;
}

#ifdef _WIN32
// A rename over a file that another program has open is refused, whatever sharing that
// program allows; a virus scanner or an indexer lets go of it in a moment.
constexpr int kRenameRetries = 5;
constexpr DWORD kRenamePauseMs = 50;

bool OpenElsewhere(const std::filesystem::path& path) {
  fileio::PositionedFile file;
  return !file.open(path, fileio::PositionedFile::Mode::ReadOnlyOne) && file.inUse();
}
#endif

// Puts the temporary file in the target's place; false with inUse set when another
// program holds the target open.
bool ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to, bool& inUse) {
  if (!fileio::WriteSeam::Allows()) return false;
#ifdef _WIN32
  for (int retry = 0;; ++retry) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    const DWORD error = GetLastError();
    inUse = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
            (error == ERROR_ACCESS_DENIED && OpenElsewhere(to));
    if (!inUse || retry == kRenameRetries) return false;
    Sleep(kRenamePauseMs);
  }
#else
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  return !ec;
#endif
}

// A stream's bytes into a file, in writes of a buffer's size or of what comes whole.
class FileOut : public std::streambuf {
 public:
  explicit FileOut(fileio::PositionedFile& file) : file_(file), buffer_(64 * 1024) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }
  bool Good() const { return good_; }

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
    good_ = good_ && file_.write(offset_, data, size);
    offset_ += size;
    return good_;
  }

  fileio::PositionedFile& file_;
  std::vector<char> buffer_;
  uint64_t offset_ = 0;
  bool good_ = true;
};

Workbook Parse(const std::vector<uint8_t>& file, const std::optional<FileStamp>& stamp,
               std::optional<SavedWorkbook>* appendable) {
  const CompoundFileReader container(file);
  std::optional<std::vector<uint8_t>> stream = container.ReadStream(u"Workbook");
  if (!stream) {
    if (container.ReadStream(u"Book"))
      throw XlsError(kStateCannotOpen, "The file is not an Excel 97-2003 workbook (it was saved in an older Excel format).");
    throw XlsError(kStateCannotOpen, "The file is not an Excel 97-2003 workbook (it holds no workbook).");
  }
  Workbook book = BiffReader::Read(*stream);
  // Streams beside the workbook's (document properties and the like) are written back as
  // they are; storages hold macros or embedded objects, which the workbook refers to.
  for (size_t i = 1; i < container.Entries().size(); ++i) {
    const auto& e = container.Entries()[i];
    if (e.type == 1) book.NoteLoss("it holds macros or embedded objects");
    if (e.type == 2 && !SameName(e.name, u"Workbook")) book.carried.push_back({e.name, container.ReadEntry(i)});
  }
  if (stamp && book.notRewritable.empty() && !book.sheets.empty())
    if (std::optional<CompoundLayout> layout = container.LayoutOf(u"Workbook"))
      if (const std::optional<SheetLayout> lastSheet = BiffReader::LastSheetLayout(*stream))
        appendable->emplace(SavedWorkbook{std::move(*stream), *lastSheet, std::move(*layout), *stamp});
  return book;
}

}  // namespace

Workbook WorkbookFile::Load(const std::filesystem::path& path, std::optional<SavedWorkbook>* appendable) {
  // Taken before reading, so that a change while reading shows as a change.
  const std::optional<FileStamp> stamp = appendable ? FileStamp::Of(path) : std::nullopt;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw XlsError(kStateCannotOpen, "The workbook file cannot be opened: " + Shown(path));
  const std::streamoff size = in.tellg();
  if (size < 0) throw XlsError(kStateCannotOpen, "The workbook file cannot be read: " + Shown(path));
  std::vector<uint8_t> file(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(file.data()), size))
    throw XlsError(kStateCannotOpen, "The workbook file cannot be read: " + Shown(path));
  return Parse(file, stamp, appendable);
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
  std::filesystem::path temporary;
  for (int n = 0; n < kTemporaryNames && temporary.empty(); ++n)
    if (FreeForSaving(TemporaryOf(path, n))) temporary = TemporaryOf(path, n);
  if (temporary.empty()) throw NotWritten(path, false);
  CompoundLayout layout;
  bool written = false, full = false, inUse = false;
  {
    fileio::PositionedFile file;
    if (file.open(temporary, fileio::PositionedFile::Mode::Create)) {
      FileOut buffer(file);
      std::ostream out(&buffer);
      layout = CompoundFileWriter::Write(out, u"Workbook", stream, book.carried);
      out.flush();
      // On the disk before it takes the workbook's name: a rename reaches the disk
      // without the data of the file it renames.
      written = out && buffer.Good() && file.sync();
      full = file.full();
    }
  }
  if (written && ReplaceFile(temporary, path, inUse)) {
    // A stamp that cannot be taken matches no file: the next write saves whole.
    if (saved) *saved = SavedWorkbook{std::move(stream), lastSheet, std::move(layout), FileStamp::Of(path).value_or(FileStamp{})};
    return;
  }
  Remove(temporary);
  if (inUse) throw InUse(path);
  throw NotWritten(path, full);
}

void WorkbookFile::RemoveUnfinishedSaves(const std::filesystem::path& path) {
  for (int n = 0; n < kTemporaryNames; ++n) FreeForSaving(TemporaryOf(path, n));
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
