#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <new>
#include <optional>
#include <sstream>

#include "BiffReader.h"
#include "BiffRecords.h"
#include "BiffWriter.h"
#include "ByteOrder.h"
#include "CompoundFileReader.h"
#include "CompoundFileWriter.h"
#include "ExcelDatabase.h"
#include "WorkbookFile.h"
#include "XlsError.h"
#include "XlsTestSupport.h"
#include "textcodec/Utf8.h"

namespace xls {

// What the test program holds through operator new, and the most it held since the test
// last set it: what reading a workbook costs beside its file.
std::atomic<size_t> gHeld{0}, gMostHeld{0};

void* Counted(size_t size) noexcept {
  void* block = std::malloc(size ? size : 1);
  if (block) {
    const size_t held = gHeld += malloc_usable_size(block);
    for (size_t most = gMostHeld; held > most && !gMostHeld.compare_exchange_weak(most, held);) {
    }
  }
  return block;
}
void Uncounted(void* block) noexcept {
  if (!block) return;
  gHeld -= malloc_usable_size(block);
  std::free(block);
}

}  // namespace xls

void* operator new(size_t size) {
  if (void* block = xls::Counted(size)) return block;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return xls::Counted(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return xls::Counted(size); }
void operator delete(void* block) noexcept { xls::Uncounted(block); }
void operator delete[](void* block) noexcept { xls::Uncounted(block); }
void operator delete(void* block, size_t) noexcept { xls::Uncounted(block); }
void operator delete[](void* block, size_t) noexcept { xls::Uncounted(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { xls::Uncounted(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { xls::Uncounted(block); }

namespace xls {
namespace {

std::vector<uint8_t> Pattern(size_t size) {
  std::vector<uint8_t> data(size);
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(i * 7 + i / 251);
  return data;
}

std::vector<uint8_t> Container(const std::vector<uint8_t>& stream) {
  std::ostringstream out;
  CompoundFileWriter::Write(out, u"Workbook", stream);
  const std::string s = out.str();
  return std::vector<uint8_t>(s.begin(), s.end());
}

// Small streams go to the small-sector container, large ones to whole
// sectors; past 109 allocation sectors the index continues in extra sectors.
TEST(CompoundFile, StreamsOfEverySizeComeBackWhole) {
  for (size_t size : {size_t{0}, size_t{1}, size_t{64}, size_t{4095}, size_t{4096}, size_t{4097}, size_t{513 * 1024},
                      size_t{8} << 20}) {
    SCOPED_TRACE(size);
    const std::vector<uint8_t> stream = Pattern(size);
    const std::vector<uint8_t> file = Container(stream);
    EXPECT_EQ(file.size() % 512, 0u);
    const CompoundFileReader reader(file);
    const auto back = reader.ReadStream(u"workbook");
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(*back == stream);
    EXPECT_FALSE(reader.ReadStream(u"Book").has_value());
  }
}

TEST(CompoundFile, DamagedContainersGiveClearErrors) {
  const std::vector<uint8_t> good = Container(Pattern(20000));
  const std::vector<uint8_t> small = Container(Pattern(1000));
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    const char* message;
  };
  std::vector<Case> cases;
  cases.push_back({"text file", std::vector<uint8_t>(600, 'a'), "not an Excel 97-2003 workbook"});
  cases.push_back({"header only", std::vector<uint8_t>(good.begin(), good.begin() + 300), "damaged"});
  cases.push_back({"cut in the data", std::vector<uint8_t>(good.begin(), good.begin() + 8192), "damaged"});
  {
    auto f = good;  // first data sector links to itself
    const uint32_t fatSector = GetU32(f.data() + 76);
    SetU32(f.data() + (fatSector + 1) * 512, 0);
    cases.push_back({"looping chain", f, "damaged"});
  }
  {
    auto f = good;
    SetU32(f.data() + 76, 0x7FFFFFF0);
    cases.push_back({"allocation table outside", f, "damaged"});
  }
  {
    auto f = good;
    SetU32(f.data() + 44, 0xFFFFFF);
    cases.push_back({"huge allocation table", f, "damaged"});
  }
  {
    auto f = small;  // the stream claims more small sectors than its chain has
    const uint32_t dir = GetU32(f.data() + 48);
    SetU32(f.data() + (dir + 1) * 512 + 128 + 120, 4000);
    cases.push_back({"small stream too long", f, "damaged"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      const CompoundFileReader reader(c.file);
      reader.ReadStream(u"Workbook");
      ADD_FAILURE() << "no error";
    } catch (const XlsError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(CompoundFile, ReadsTheContainerOfAnotherProgram) {
  const std::vector<uint8_t> file = test::ReadBytes(test::SourceFile("data/foreign-small.xls"));
  const CompoundFileReader reader(file);
  const auto stream = reader.ReadStream(u"Workbook");
  ASSERT_TRUE(stream.has_value());
  ASSERT_GE(stream->size(), 4u);
  EXPECT_EQ(GetU16(stream->data()), 0x0809);
}

// A compound file's bytes, patched as another library or a cut write leaves them.
class RawFile {
 public:
  explicit RawFile(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  uint32_t Header(size_t offset) const { return GetU32(bytes_.data() + offset); }
  uint8_t* Sector(uint32_t id) { return bytes_.data() + (uint64_t{id} + 1) * 512; }
  uint32_t Sectors() const { return static_cast<uint32_t>(bytes_.size() / 512 - 1); }
  // A new sector at the file's end, filled with the word given.
  uint32_t Append(uint32_t word) {
    const uint32_t id = Sectors();
    bytes_.resize(bytes_.size() + 512);
    for (int i = 0; i < 128; ++i) SetU32(Sector(id) + 4 * i, word);
    return id;
  }
  // The table's sectors, as the header and its index list them.
  std::vector<uint32_t> FatSectors() {
    std::vector<uint32_t> sectors;
    const uint32_t count = Header(44);
    for (uint32_t i = 0; i < 109 && sectors.size() < count; ++i) sectors.push_back(Header(76 + 4 * i));
    for (uint32_t index = Header(68); sectors.size() < count; index = GetU32(Sector(index) + 508))
      for (uint32_t i = 0; i < 127 && sectors.size() < count; ++i) sectors.push_back(GetU32(Sector(index) + 4 * i));
    return sectors;
  }
  uint32_t Fat(uint32_t entry) { return GetU32(Sector(FatSectors()[entry / 128]) + 4 * (entry % 128)); }
  void SetFat(uint32_t entry, uint32_t value) { SetU32(Sector(FatSectors()[entry / 128]) + 4 * (entry % 128), value); }
  uint32_t LastOfChain(uint32_t start) {
    while (Fat(start) != 0xFFFFFFFE) start = Fat(start);
    return start;
  }
  // The directory entry of that number.
  uint8_t* Entry(uint32_t n) {
    uint32_t sector = Header(48);
    for (uint32_t k = 0; k < n / 4; ++k) sector = Fat(sector);
    return Sector(sector) + 128 * (n % 4);
  }

 private:
  std::vector<uint8_t> bytes_;
};

std::vector<CarriedStream> CarriedOf(const std::filesystem::path& path) { return WorkbookFile::Carried(path); }

void WriteContainer(const std::filesystem::path& path, const std::vector<uint8_t>& stream) {
  test::WriteBytes(path, Container(stream));
}

// Records of a type this driver does not know, four bytes each, filling `size` bytes.
std::vector<uint8_t> UnknownRecords(size_t size) {
  std::vector<uint8_t> records(size, 0);
  for (size_t at = 0; at < records.size(); at += 4) records[at] = 0x01;
  return records;
}

void PutRecord(std::vector<uint8_t>& stream, uint16_t type, const std::vector<uint8_t>& body) {
  PutU16(stream, type);
  PutU16(stream, static_cast<unsigned>(body.size()));
  stream.insert(stream.end(), body.begin(), body.end());
}

// Where the first record of that type starts in the stream (its header).
size_t RecordAt(const std::vector<uint8_t>& stream, uint16_t type, size_t from = 0) {
  size_t at = from;
  while (GetU16(&stream[at]) != type) at += 4 + GetU16(&stream[at + 2]);
  return at;
}

std::vector<uint8_t> RootClassOf(const std::filesystem::path& path) {
  RawFile f(test::ReadBytes(path));
  return std::vector<uint8_t>(f.Entry(0) + 80, f.Entry(0) + 96);
}

// Workbooks whose container another library wrote, or a cut write left, or whose content
// this driver cannot keep: each is read at once (or refused as damaged), and saved sound
// (no sector on two chains, the index as the format has it, every stream beside the
// workbook's that readers see as it was, the root's class id kept) or refused, unchanged.
TEST(CompoundFile, ForeignAndDamagedContainersAreSavedSoundOrRefusedUnchanged) {
  ASSERT_FALSE(test::XlrdPython().empty()) << "python3-xlrd and python3-olefile are needed";
  using Texts = std::vector<std::u16string>;
  const Texts header = {u"Subject", u"Body"}, first = {u"first", u"x"}, added = {u"added", u"y"};
  const std::vector<CarriedStream> properties = {
      {u"\x05" u"SummaryInformation", Pattern(300)},
      {u"\x05" u"DocumentSummaryInformation", Pattern(5000)},
      {u"\x01" u"CompObj", Pattern(100)}};
  // Our own workbook of a header row and one row, with streams beside the workbook's.
  const auto ours = [&](const std::filesystem::path& path, const std::vector<CarriedStream>& carried) {
    Workbook book;
    Sheet& sheet = book.sheets.emplace_back(u"Calendar");
    sheet.SetRowTexts(0, 0, test::Views(header));
    sheet.SetRowTexts(1, 0, test::Views(first));
    book.carried = carried;
    WorkbookFile::Save(path, book);
  };
  enum class Change { Row, Sheet };  // a row appended in place, or a new sheet: a whole save
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    Change change;
    const char* refusal;  // what a refusal says; null when the change is saved
    bool read = true;     // whether the workbook can be read
    bool quick = false;   // read in under a second of the processor's time, whatever its size claims
  };
  // The workbook stream of our own workbook of a header row and one row.
  const auto ourStream = [&](SheetLayout* layout) {
    Workbook book;
    Sheet& sheet = book.sheets.emplace_back(u"Calendar");
    sheet.SetRowTexts(0, 0, test::Views(header));
    sheet.SetRowTexts(1, 0, test::Views(first));
    return BiffWriter::Write(book, layout);
  };
  // A workbook stream of many rows whose last one an append in place wrote after them
  // (its texts inline), stopped by a power cut in the middle of that row's first text:
  // zeros after it, or the workbook stream's size stopping there while its chain runs on.
  const auto cutInAText = [&](const std::filesystem::path& path, bool sizeStopsThere) {
    Workbook book;
    Sheet& sheet = book.sheets.emplace_back(u"Calendar");
    sheet.SetRowTexts(0, 0, test::Views(header));
    for (uint32_t row = 1; row <= 300; ++row) sheet.SetRowTexts(row, 0, test::Views(first));
    SheetLayout layout;
    std::vector<uint8_t> stream = BiffWriter::Write(book, &layout);
    stream.resize(layout.cellsEnd);
    sheet.SetRowTexts(301, 0, test::Views(added));
    ASSERT_TRUE(BiffWriter::WriteCells(stream, sheet, 301));
    const size_t cut = layout.cellsEnd + 4 + 6 + 3 + 2;  // header, cell, length and flags, "ad"
    const size_t size = (cut / 512 + 2) * 512;
    if (!sizeStopsThere) stream.resize(cut);
    stream.resize(size, 0);
    WriteContainer(path, stream);
    if (!sizeStopsThere) return;
    RawFile f(test::ReadBytes(path));
    SetU32(f.Entry(1) + 120, static_cast<uint32_t>(cut));
    test::WriteBytes(path, f.Bytes());
  };
  const std::vector<Case> cases = {
      {"a stream's chain runs past its size",
       [&](const std::filesystem::path& path) {
         ours(path, properties);
         RawFile f(test::ReadBytes(path));
         f.SetFat(f.LastOfChain(GetU32(f.Entry(3) + 116)), f.Append(0));  // entry 3: the large property stream
         f.SetFat(f.Sectors() - 1, 0xFFFFFFFE);
         test::WriteBytes(path, f.Bytes());
       },
       Change::Row, nullptr},
      {"the small streams' container runs past its size",
       [&](const std::filesystem::path& path) {
         ours(path, properties);
         RawFile f(test::ReadBytes(path));
         f.SetFat(f.LastOfChain(GetU32(f.Entry(0) + 116)), f.Append(0));
         f.SetFat(f.Sectors() - 1, 0xFFFFFFFE);
         test::WriteBytes(path, f.Bytes());
       },
       Change::Row, nullptr},
      {"the index lists table sectors past the header's count",
       [&](const std::filesystem::path& path) {
         // Large enough for an index: a stream beside the workbook's of 7.2 MB.
         ours(path, {{u"Filler", std::vector<uint8_t>(7200 * 1024, 0x5A)}});
         RawFile f(test::ReadBytes(path));
         ASSERT_EQ(f.Header(72), 1u);
         const uint32_t count = f.Header(44), index = f.Header(68);
         // What a table growth cut short between its index and header writes left.
         const uint32_t table = f.Append(0xFFFFFFFF), next = f.Append(0xFFFFFFFF);
         SetU32(f.Sector(index) + 4 * (count - 109), table);
         SetU32(f.Sector(index) + 508, next);
         test::WriteBytes(path, f.Bytes());
         ASSERT_FALSE(test::ContainerIsSound(path));
       },
       Change::Row, nullptr},
      {"streams beside the workbook's and a class id, saved whole",
       [&](const std::filesystem::path& path) {
         ours(path, properties);
         RawFile f(test::ReadBytes(path));
         for (int i = 0; i < 16; ++i) f.Entry(0)[80 + i] = static_cast<uint8_t>(0x20 + i);
         test::WriteBytes(path, f.Bytes());
       },
       Change::Sheet, nullptr},
      {"a table sector whose own entry reads free",
       [&](const std::filesystem::path& path) {
         ours(path, properties);
         RawFile f(test::ReadBytes(path));  // as another library may leave it
         f.SetFat(f.FatSectors()[0], 0xFFFFFFFF);
         test::WriteBytes(path, f.Bytes());
       },
       Change::Row, nullptr},
      {"an entry no link reaches, named as a stream readers see",
       [&](const std::filesystem::path& path) {
         ours(path, properties);
         RawFile f(test::ReadBytes(path));
         // The tree: SummaryInformation on top, the Workbook to its left and CompObj (entry 4)
         // to the Workbook's left; DocumentSummaryInformation to the right.
         ASSERT_EQ(GetU32(f.Entry(1) + 68), 4u);
         SetU32(f.Entry(1) + 68, 0xFFFFFFFF);
         std::copy_n(f.Entry(2), 66, f.Entry(4));
         test::WriteBytes(path, f.Bytes());
       },
       Change::Sheet, nullptr},
      {"a damaged property stream",
       [&](const std::filesystem::path& path) {
         ours(path, properties);
         RawFile f(test::ReadBytes(path));
         SetU32(f.Entry(2) + 116, 0xFFF0);  // a small sector far past the small streams' container
         test::WriteBytes(path, f.Bytes());
       },
       Change::Row, "its part 'SummaryInformation' is damaged"},
      {"400 entries on one chain of 4 MB",
       [&](const std::filesystem::path& path) {
         std::vector<CarriedStream> many = {{u"Big", std::vector<uint8_t>(4 << 20, 0x33)}};
         for (int i = 0; i < 400; ++i) many.push_back({u"Part" + textcodec::Utf8::ToUtf16(std::to_string(i)), {1}});
         ours(path, many);
         RawFile f(test::ReadBytes(path));
         for (uint32_t n = 3; n < 403; ++n) std::copy_n(f.Entry(2) + 116, 8, f.Entry(n) + 116);
         test::WriteBytes(path, f.Bytes());
       },
       Change::Row, "is damaged", true, true},
      {"a bold font, saved whole",
       [&](const std::filesystem::path& path) {
         ours(path, properties);
         RawFile f(test::ReadBytes(path));
         uint8_t* record = f.Sector(0);  // the workbook stream's first record
         while (GetU16(record) != 0x0031) record += 4 + GetU16(record + 2);
         SetU16(record + 4 + 6, 700);  // the first font, every cell's, made bold
         test::WriteBytes(path, f.Bytes());
       },
       Change::Sheet, "fonts or cell formats"},
      {"megabytes of zeros then a byte in the workbook stream",
       [&](const std::filesystem::path& path) {
         Workbook book;
         book.sheets.emplace_back(u"Calendar").SetRowTexts(0, 0, test::Views(header));
         std::vector<uint8_t> stream = BiffWriter::Write(book);
         stream.resize(stream.size() + (4 << 20), 0);
         stream.push_back(1);
         WriteContainer(path, stream);
       },
       Change::Row, "damaged", false},
      {"a last sheet cut in a text, zeros after",
       [&](const std::filesystem::path& path) { cutInAText(path, false); }, Change::Row,
       "The workbook file is damaged (the records of its sheet 'Calendar' stop before their end).", false},
      {"a last sheet cut in a text, the chain past the stream's size",
       [&](const std::filesystem::path& path) { cutInAText(path, true); }, Change::Row,
       "The workbook file is damaged (the workbook stream's sectors run on past its recorded size).", false},
      {"a killed append's DIMENSIONS, short of the rows",
       [&](const std::filesystem::path& path) {
         ours(path, properties);
         RawFile f(test::ReadBytes(path));
         uint8_t* stream = f.Sector(GetU32(f.Entry(1) + 116));
         const std::vector<uint8_t> head(stream, stream + 4096);
         SetU32(stream + RecordAt(head, biff::kDimensions) + 4 + 4, 1);
         test::WriteBytes(path, f.Bytes());
         // Laid out as an append in place takes it.
         const CompoundFileReader reader(f.Bytes());
         ASSERT_TRUE(BiffReader::LastSheetLayout(reader.ReadEntry(*reader.Find(u"Workbook"))));
       },
       Change::Row, nullptr},
      {"two sheet entries on one sheet's records",
       [&](const std::filesystem::path& path) {
         Workbook book;
         book.sheets.emplace_back(u"Calendar").SetRowTexts(0, 0, test::Views(header));
         book.sheets.emplace_back(u"Two").SetRowTexts(0, 0, test::Views(first));
         std::vector<uint8_t> stream = BiffWriter::Write(book);
         const size_t calendar = RecordAt(stream, biff::kBoundSheet);
         const size_t two = RecordAt(stream, biff::kBoundSheet, calendar + 4);
         SetU32(&stream[two + 4], GetU32(&stream[calendar + 4]));
         WriteContainer(path, stream);
       },
       Change::Row, "The workbook file is damaged (its sheet 'Calendar' and sheet 'Two' name the same records).",
       false},
      {"400 sheets, each with a number in its last row",
       [&](const std::filesystem::path& path) {
         std::vector<uint8_t> stream;
         const auto bof = [](unsigned kind) {
           std::vector<uint8_t> body;
           for (unsigned word : {0x0600u, kind, 0u, 0u, 0u, 0u, 0u, 0u}) PutU16(body, word);
           return body;
         };
         PutRecord(stream, biff::kBof, bof(biff::kGlobalsSubstream));
         std::vector<size_t> entries;
         for (int k = 0; k < 400; ++k) {
           entries.push_back(stream.size() + 4);
           PutRecord(stream, biff::kBoundSheet, {0, 0, 0, 0, 0, 0, 1, 0, static_cast<uint8_t>('A' + k % 26)});
         }
         PutRecord(stream, biff::kEof, {});
         for (size_t entry : entries) {
           SetU32(&stream[entry], static_cast<uint32_t>(stream.size()));
           PutRecord(stream, biff::kBof, bof(biff::kWorksheetSubstream));
           std::vector<uint8_t> number;
           for (unsigned word : {0xFFFFu, 0u, 15u}) PutU16(number, word);
           PutF64(number, 1);
           PutRecord(stream, biff::kNumber, number);
           PutRecord(stream, biff::kEof, {});
         }
         WriteContainer(path, stream);
       },
       Change::Row,
       "The workbook cannot be read: its sheets reach down to 26,214,400 rows in all, more than the 1,050,411 this "
       "driver holds for a workbook of its size.",
       false, true},
      {"8,192 empty streams and a small-sector table of 4 MB",
       [&](const std::filesystem::path& path) {
         std::vector<CarriedStream> many = {{u"Filler", std::vector<uint8_t>(4 << 20, 0xFF)}};
         for (int i = 0; i < 8192; ++i) many.push_back({u"E" + textcodec::Utf8::ToUtf16(std::to_string(i)), {}});
         ours(path, many);
         RawFile f(test::ReadBytes(path));
         SetU32(f.Sector(0) - 512 + 60, GetU32(f.Entry(2) + 116));  // the header names the filler's chain
         test::WriteBytes(path, f.Bytes());
       },
       Change::Sheet, nullptr, true, true},
      {"a million empty shared texts",
       [&](const std::filesystem::path& path) {
         std::vector<uint8_t> stream = ourStream(nullptr);
         // A second table after the writer's, and a record this driver does not know.
         std::vector<uint8_t> table;
         const uint32_t texts = 1 << 20;
         std::vector<uint8_t> body;
         PutU32(body, texts);
         PutU32(body, texts);
         for (uint32_t k = 0; k < texts; ++k) {
           if (body.size() + 3 > biff::kMaxRecordData) {
             PutRecord(table, table.empty() ? biff::kSst : biff::kContinue, body);
             body.clear();
           }
           body.insert(body.end(), {0, 0, 0});
         }
         PutRecord(table, biff::kContinue, body);
         PutRecord(table, 0x0001, {});
         const size_t end = RecordAt(stream, biff::kEof);
         for (size_t at = RecordAt(stream, biff::kBoundSheet); at < end; at += 4 + GetU16(&stream[at + 2]))
           if (GetU16(&stream[at]) == biff::kBoundSheet)
             SetU32(&stream[at + 4], GetU32(&stream[at + 4]) + static_cast<uint32_t>(table.size()));
         stream.insert(stream.begin() + static_cast<std::ptrdiff_t>(end), table.begin(), table.end());
         WriteContainer(path, stream);
       },
       Change::Row, "it holds content this driver does not know"},
      {"a million empty records",
       [&](const std::filesystem::path& path) {
         SheetLayout layout;
         std::vector<uint8_t> stream = ourStream(&layout);
         const std::vector<uint8_t> empty = UnknownRecords(4 << 20);
         stream.insert(stream.begin() + static_cast<std::ptrdiff_t>(layout.cellsEnd), empty.begin(), empty.end());
         WriteContainer(path, stream);
       },
       Change::Row, "it holds content this driver does not know"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto path = test::OutputFile("container.xls");
    c.make(path);
    const std::vector<uint8_t> before = test::ReadBytes(path);
    const std::vector<uint8_t> rootClass = RootClassOf(path);
    const std::clock_t start = std::clock();
    const size_t held = gHeld;
    gMostHeld = held;
    try {
      WorkbookFile::Load(path);
      EXPECT_TRUE(c.read) << "read";
    } catch (const XlsError& e) {
      EXPECT_FALSE(c.read) << e.what();
    }
    if (c.quick) EXPECT_LT(std::clock() - start, CLOCKS_PER_SEC) << "reading took that long";
    // The file, the workbook stream, what the reader makes of it: a few times the file.
    EXPECT_LT(gMostHeld - held, 4 * before.size() + (32 << 20)) << "reading took that much memory";
    const std::vector<CarriedStream> carried = c.refusal ? std::vector<CarriedStream>{} : CarriedOf(path);
    try {
      // Rows in place keep the order a power cut needs (a whole save writes another file).
      std::optional<test::DiskOrder> order;
      if (c.change == Change::Row && !c.refusal) order.emplace(path);
      ExcelDatabase db(path, {});
      db.Execute(c.change == Change::Row ? u"INSERT INTO [Calendar$] VALUES ('added', 'y')"
                                         : u"CREATE TABLE [Second] ([Column] char(255))");
      db.Persist();
      db.Flush();
      if (order) EXPECT_TRUE(order->Kept());
      EXPECT_FALSE(c.refusal) << "saved";
    } catch (const XlsError& e) {
      ASSERT_TRUE(c.refusal) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
      EXPECT_EQ(test::ReadBytes(path), before);
      continue;
    }
    std::vector<test::SheetTexts> expected = {{u"Calendar", {header, first}}};
    if (c.change == Change::Row) expected[0].rows.push_back(added);
    if (c.change == Change::Sheet) expected.push_back({u"Second", {{u"Column"}}});
    EXPECT_TRUE(test::TextsOf(WorkbookFile::Load(path)) == expected);
    EXPECT_TRUE(CarriedOf(path) == carried);
    EXPECT_EQ(RootClassOf(path), rootClass);
    EXPECT_TRUE(test::ContainerIsSound(path));
    EXPECT_TRUE(test::XlrdReads(path, expected));
  }
}

// A save opens connection after connection on its workbook (to read it, to add the header
// row, each folder's rows): a workbook this driver cannot change, or cannot read at all, is
// read by the first of them only while it stays as it was; each answers as the first did.
TEST(CompoundFile, AWorkbookRefusedIsReadOncePerSave) {
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "damaged" : "not changed by this driver");
    const auto path = test::OutputFile("refused-once.xls");
    Workbook book;
    book.sheets.emplace_back(u"Calendar").SetRowTexts(0, 0, {u"Subject"});
    SheetLayout layout;
    std::vector<uint8_t> stream = BiffWriter::Write(book, &layout);
    // Four million bytes of records of a type this driver does not know, which take a while
    // to read; damaged, the sheet's records stop after them.
    const std::vector<uint8_t> unknown = UnknownRecords(4 << 20);
    stream.insert(stream.begin() + static_cast<std::ptrdiff_t>(layout.cellsEnd), unknown.begin(), unknown.end());
    if (damaged) stream.resize(layout.cellsEnd + unknown.size());
    WriteContainer(path, stream);
    std::vector<std::string> answers;
    std::vector<std::clock_t> spent;
    for (int connection = 0; connection < 4; ++connection) {
      const std::clock_t start = std::clock();
      std::optional<ExcelDatabase> db;
      try {
        db.emplace(ExcelDatabase::Open(path, {}));
        db->Execute(u"INSERT INTO [Calendar$] VALUES ('added')");
        ADD_FAILURE() << "changed";
      } catch (const XlsError& e) {
        answers.push_back(e.what());
      }
      if (db) ExcelDatabase::Close(std::move(*db));
      spent.push_back(std::clock() - start);
    }
    EXPECT_NE(answers[0].find(damaged ? "is damaged" : "content this driver does not know"), std::string::npos)
        << answers[0];
    EXPECT_EQ(answers, std::vector<std::string>(4, answers[0]));
    EXPECT_LT(spent[1] + spent[2] + spent[3], spent[0] / 2) << "the file was read again";
    // Changed, it is read anew.
    WriteContainer(path, BiffWriter::Write(book, nullptr));
    ExcelDatabase db = ExcelDatabase::Open(path, {});
    EXPECT_EQ(db.SheetNames(), std::vector<std::u16string>{u"Calendar"});
  }
}

}  // namespace
}  // namespace xls
