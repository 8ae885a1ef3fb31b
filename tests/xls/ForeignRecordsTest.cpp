#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "BiffReader.h"
#include "BiffWriter.h"
#include "ByteOrder.h"
#include "CompoundFileReader.h"
#include "CompoundFileWriter.h"
#include "ExcelDatabase.h"
#include "WorkbookFile.h"
#include "XlsError.h"
#include "XlsTestSupport.h"

namespace xls {
namespace {

using Bytes = std::vector<uint8_t>;

// Builds a workbook stream record by record, the way other programs lay
// them out, so the reader meets records our own writer never makes.
class StreamBuilder {
 public:
  void Record(uint16_t type, const Bytes& data) {
    PutU16(stream, type);
    PutU16(stream, static_cast<unsigned>(data.size()));
    stream.insert(stream.end(), data.begin(), data.end());
  }
  size_t Size() const { return stream.size(); }
  Bytes stream;
};

Bytes Words(std::initializer_list<unsigned> words) {
  Bytes b;
  for (unsigned w : words) PutU16(b, w);
  return b;
}
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes b;
  for (const Bytes& p : parts) b.insert(b.end(), p.begin(), p.end());
  return b;
}
Bytes Latin(const char* s) { return Bytes(s, s + std::char_traits<char>::length(s)); }
Bytes Wide(std::u16string_view s) {
  Bytes b;
  for (char16_t c : s) PutU16(b, c);
  return b;
}
Bytes U32(uint32_t v) {
  Bytes b;
  PutU32(b, v);
  return b;
}
Bytes Bof(unsigned kind) { return Cat({Words({0x0600, kind, 0, 0}), U32(0), U32(0)}); }
Bytes SheetEntry(uint32_t offset, unsigned kind, const char* name) {
  return Cat({U32(offset), Words({static_cast<unsigned>(kind << 8)}), Bytes{static_cast<uint8_t>(std::strlen(name)), 0}, Latin(name)});
}

// Arial 10 regular, and the cell format (XF) of a new workbook's cells: font 0,
// General, style XF 0; the style formats differ in their type only.
Bytes DefaultFont() { return Cat({Words({200, 0, 0x7FFF, 400, 0}), U32(0), Bytes{5, 0}, Latin("Arial")}); }
Bytes CellXf(unsigned font = 0, unsigned format = 0) {
  return Cat({Words({font, format, 0x0001, 0x20, 0}), U32(0), U32(0), Words({0x20C0})});
}
Bytes StyleXf() { return Cat({Words({0, 0, 0xFFF5, 0x20, 0}), U32(0), U32(0), Words({0x20C0})}); }
// A record of the program's versions from 2007 on: a header repeating its type, then its body.
Bytes Frt(unsigned type, const Bytes& body) { return Cat({Words({type, 0}), Bytes(8, 0), body}); }
// An extension of a cell format (XFEXT), each property its type and data.
Bytes XfExt(unsigned xf, const std::vector<std::pair<unsigned, Bytes>>& properties) {
  Bytes list;
  for (const auto& [type, data] : properties)
    list = Cat({list, Words({type, static_cast<unsigned>(4 + data.size())}), data});
  return Frt(0x087D, Cat({Words({0, xf, 0, static_cast<unsigned>(properties.size())}), list}));
}
// A colour of an extension: its kind (0 automatic, 2 RGB, 3 a theme's), tint and value.
Bytes FullColour(unsigned kind, uint32_t value) { return Cat({Words({kind, 0}), U32(value), Bytes(8, 0)}); }
// The default table styles (TABLESTYLES) named.
Bytes TableStyles(std::u16string_view table, std::u16string_view pivot) {
  return Frt(0x088E, Cat({U32(144), Words({static_cast<unsigned>(table.size()), static_cast<unsigned>(pivot.size())}),
                          Wide(table), Wide(pivot)}));
}
// Headers and footers of first and even pages (HEADERFOOTER): the flags, and no texts.
Bytes HeaderFooter(unsigned flags) { return Frt(0x089C, Cat({Bytes(16, 0), Words({flags, 0, 0, 0, 0})})); }
// The extension of the Normal style (STYLEEXT), with these flags: built in, hidden, changed.
Bytes NormalStyleExt(uint8_t flags) {
  return Frt(0x0892, Cat({Bytes{flags, 1, 0, 0xFF}, Words({6}), Wide(u"Normal"), Words({0, 0})}));
}
// The settings of a workbook (BOOKEXT) as the program writes them, with these flags.
Bytes BookExt(uint32_t flags) { return Frt(0x0863, Cat({U32(22), U32(flags), Bytes{0x92, 0}})); }

// The record with one of its 16-bit words changed.
Bytes With(Bytes data, size_t at, unsigned word) {
  SetU16(data.data() + at, word);
  return data;
}

Bytes ForeignWorkbook() {
  StreamBuilder b;
  b.Record(0x0809, Bof(0x0005));
  b.Record(0x0031, DefaultFont());
  for (int i = 0; i < 16; ++i) b.Record(0x00E0, i < 15 ? StyleXf() : CellXf());
  const size_t firstEntry = b.Size() + 4;
  b.Record(0x0085, SheetEntry(0, 0, "Mixed"));
  const size_t secondEntry = b.Size() + 4;
  b.Record(0x0085, SheetEntry(0, 2, "Chart1"));
  // Shared strings: the second one has runs and extension data, changes from
  // 8-bit to 16-bit characters in the first CONTINUE, and its
  // extension data is split by the second CONTINUE.
  b.Record(0x00FC, Cat({U32(5), U32(3), Words({5}), Bytes{0}, Latin("plain"), Words({10}), Bytes{0x0C}, Words({1}),
                        U32(6), Latin("ABCDE")}));
  b.Record(0x003C, Cat({Bytes{0x01}, Wide(u"東京都市圏"), Words({0, 0}), Bytes{0xEE, 0xEE}}));
  b.Record(0x003C, Cat({Bytes(4, 0xEE), Words({4}), Bytes{0}, Latin("Ende")}));
  b.Record(0x000A, {});

  SetU32(b.stream.data() + firstEntry, static_cast<uint32_t>(b.Size()));
  b.Record(0x0809, Bof(0x0010));
  b.Record(0x0204, Cat({Words({0, 0, 15, 5}), Bytes{1}, Wide(u"Läbel")}));
  b.Record(0x00BD, Cat({Words({1, 0}), Words({15}), U32((7u << 2) | 2), Words({15}), U32((125u << 2) | 3), Words({15}),
                        U32(0x3FE00000), Words({2})}));
  b.Record(0x0205, Cat({Words({2, 0, 15}), Bytes{0x07, 0x01}}));
  b.Record(0x0006, Cat({Words({2, 1, 15}), Bytes{0, 0, 0, 0, 0, 0, 0xFF, 0xFF}, Words({0}), U32(0), Words({0})}));
  b.Record(0x0207, Cat({Words({12}), Bytes{0}, Latin("cached")}));
  b.Record(0x003C, Cat({Bytes{1}, Wide(u" välüe")}));
  b.Record(0x0006, Cat({Words({3, 0, 15}), Bytes{1, 0, 1, 0, 0, 0, 0xFF, 0xFF}, Words({0}), U32(0), Words({0})}));
  b.Record(0x0201, Words({3, 1, 15}));
  b.Record(0x00D6, Cat({Words({4, 0, 15, 4}), Bytes{0}, Latin("Rich"), Words({1}), Words({0, 0})}));
  for (unsigned column = 0; column < 3; ++column) b.Record(0x00FD, Cat({Words({5, column, 15}), U32(column)}));
  // An embedded chart's records belong to the chart, not to the sheet.
  b.Record(0x0809, Bof(0x0020));
  b.Record(0x00FD, Cat({Words({9, 0, 15}), U32(0)}));
  b.Record(0x000A, {});
  b.Record(0x000A, {});

  SetU32(b.stream.data() + secondEntry, static_cast<uint32_t>(b.Size()));
  b.Record(0x0809, Bof(0x0020));
  b.Record(0x000A, {});
  return b.stream;
}

using Records = std::vector<std::pair<unsigned, Bytes>>;

Bytes Label(unsigned row, unsigned column, unsigned xf, const char* text) {
  return Cat({Words({row, column, xf, static_cast<unsigned>(std::strlen(text))}), Bytes{0}, Latin(text)});
}

// One worksheet, Calendar, with Subject over Meeting in its first column, laid
// out as other programs write it: five default fonts and the 15 style formats
// and one cell format (XF 15) of a new workbook, then the given records.
Bytes Window2(unsigned flags) { return Words({flags, 0, 0, 0x40, 0, 0, 0, 0, 0}); }

// OfficeArt records as drawings hold them: a header of version and instance,
// type and length, then the body.
Bytes Art(unsigned versionAndInstance, unsigned type, const Bytes& body) {
  return Cat({Words({versionAndInstance, type}), U32(static_cast<uint32_t>(body.size())), body});
}
// What LibreOffice writes into every workbook and sheet: a drawing group
// without pictures, and a drawing holding only the group shape every drawing
// has (flags: a group, the patriarch). Shapes of their own follow in
// containers of their own.
Bytes EmptyDrawingGroup() {
  return Art(0x000F, 0xF000, Cat({Art(0x0000, 0xF006, Cat({U32(1026), U32(2), U32(2), U32(1), U32(1), U32(2)})),
                                  Art(0x0033, 0xF00B, Cat({Words({0x00BF}), U32(0x00080008)})),
                                  Art(0x0040, 0xF11E, Cat({U32(0x0800000D), U32(0x0800000C)}))}));
}
Bytes SheetDrawing(const Bytes& shapes = {}) {
  const Bytes patriarch =
      Art(0x000F, 0xF004, Cat({Art(0x0001, 0xF009, Bytes(16, 0)), Art(0x0002, 0xF00A, Cat({U32(1024), U32(0x05)}))}));
  return Art(0x000F, 0xF002,
             Cat({Art(0x0010, 0xF008, Cat({U32(1), U32(1024)})), Art(0x000F, 0xF003, Cat({patriarch, shapes}))}));
}
Bytes Shape() { return Art(0x000F, 0xF004, Art(0x0C92, 0xF00A, Cat({U32(1025), U32(0x0A00)}))); }

Bytes OneSheetWorkbook(const Records& globals, const Records& sheet = {}, unsigned visibility = 0) {
  StreamBuilder b;
  b.Record(0x0809, Bof(0x0005));
  for (int i = 0; i < 5; ++i) b.Record(0x0031, DefaultFont());
  for (int i = 0; i < 16; ++i) b.Record(0x00E0, i < 15 ? StyleXf() : CellXf());
  for (const auto& [type, data] : globals) b.Record(static_cast<uint16_t>(type), data);
  const size_t entry = b.Size() + 4;
  b.Record(0x0085, Cat({U32(0), Words({visibility}), Bytes{8, 0}, Latin("Calendar")}));
  b.Record(0x000A, {});
  SetU32(b.stream.data() + entry, static_cast<uint32_t>(b.Size()));
  b.Record(0x0809, Bof(0x0010));
  b.Record(0x0200, Cat({U32(0), U32(2), Words({0, 1, 0})}));
  b.Record(0x0204, Label(0, 0, 15, "Subject"));
  b.Record(0x0204, Label(1, 0, 15, "Meeting"));
  for (const auto& [type, data] : sheet) b.Record(static_cast<uint16_t>(type), data);
  if (std::none_of(sheet.begin(), sheet.end(), [](const auto& record) { return record.first == 0x023E; }))
    b.Record(0x023E, Window2(0x06B6));
  b.Record(0x000A, {});
  return b.stream;
}

std::filesystem::path SaveStream(const std::string& name, const Bytes& stream, std::u16string_view streamName = u"Workbook") {
  const auto path = test::OutputFile(name);
  std::ostringstream out;
  CompoundFileWriter::Write(out, streamName, stream);
  const std::string s = out.str();
  test::WriteBytes(path, Bytes(s.begin(), s.end()));
  return path;
}

TEST(ForeignRecords, EveryCellKindReadsAsXlrdReadsIt) {
  const auto path = SaveStream("foreign-records.xls", ForeignWorkbook());
  const Workbook book = WorkbookFile::Load(path);
  const std::vector<test::SheetTexts> expected = {
      {u"Mixed",
       {{u"Läbel"},
        {u"7", u"1.25", u"0.5"},
        {u"#DIV/0!", u"cached välüe"},
        {u"TRUE"},
        {u"Rich"},
        {u"plain", u"ABCDE東京都市圏", u"Ende"}}}};
  EXPECT_TRUE(test::TextsOf(book) == expected);
  EXPECT_FALSE(book.NotRewritable().empty());
  if (!test::XlrdPython().empty()) EXPECT_TRUE(test::XlrdReads(path, expected));
}

TEST(ForeignRecords, ProtectedOlderAndForeignFilesAreNamed) {
  StreamBuilder protectedBook;
  protectedBook.Record(0x0809, Bof(0x0005));
  protectedBook.Record(0x002F, Words({1}));
  protectedBook.Record(0x000A, {});
  StreamBuilder biff5;
  biff5.Record(0x0809, Words({0x0500, 0x0005, 0, 0}));
  const struct {
    std::filesystem::path path;
    const char* message;
  } cases[] = {
      {SaveStream("protected.xls", protectedBook.stream), "protected by a password"},
      {SaveStream("biff5-in-workbook.xls", biff5.stream), "older Excel format"},
      {SaveStream("biff5.xls", biff5.stream, u"Book"), "older Excel format"},
      {SaveStream("word.xls", Bytes(100, 0), u"WordDocument"), "holds no workbook"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.filename().string());
    try {
      WorkbookFile::Load(c.path);
      ADD_FAILURE() << "loaded";
    } catch (const XlsError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// A whole save writes sheet names and cell values only, so a workbook holding
// more is read but refused any change, and stays as it was, byte for byte.
// The added fonts are font 6 on (the five default ones are 0-3 and 5), the
// added cell formats XF 16 on.
TEST(ForeignRecords, WorkbookWithWhatAWholeSaveWouldLoseIsLeftAsItIs) {
  const char* formats = "it holds fonts or cell formats this driver does not keep";
  const char* widths = "it holds column widths";
  const char* drawings = "it holds comments, drawings or pictures";
  const char* protection = "it holds sheet or workbook protection";
  const char* rows = "it holds hidden rows or rows of a set height";
  const char* saving = "it holds save options (a password to modify or read-only recommended)";
  const char* view = "it holds view settings this driver does not keep";
  const char* styles = "it holds named cell styles";
  auto inFont = [](Bytes font) { return Records{{0x0031, std::move(font)}, {0x00E0, CellXf(6)}}; };
  const Records fillXf = {{0x00E0, With(CellXf(), 16, 0x0400)}};
  const Records formattedCell = {{0x0204, Label(1, 1, 16, "formatted")}};
  const struct {
    const char* what;
    Records globals, sheet;
    unsigned visibility;
    const char* reason;  // none: the row is added
  } cases[] = {
      {"nothing else", {}, {}, 0, nullptr},
      // As other programs write them: protection off, default widths and
      // heights, a row and a blank cell formatted as default, a font and
      // a General format of their own.
      {"only defaults",
       {{0x0019, Words({0})}, {0x0012, Words({0})}, {0x0013, Words({0})}, {0x0031, With(DefaultFont(), 12, 1)},
        {0x041E, Cat({Words({164, 7}), Bytes{0}, Latin("General")})}, {0x00E0, CellXf(6, 164)}},
       {{0x0055, Words({8})}, {0x0099, Words({8 * 256})}, {0x0225, Words({0, 255})},
        {0x0208, Cat({Words({1, 0, 3, 255, 0, 0}), U32(0x00100180)})}, {0x0201, Words({1, 1, 16})},
        {0x0012, Words({0})}, {0x0204, Label(1, 2, 16, "plain")}},
       0, nullptr},
      {"a bold cell", inFont(With(DefaultFont(), 6, 700)), formattedCell, 0, formats},
      {"an italic cell", inFont(With(DefaultFont(), 2, 0x02)), formattedCell, 0, formats},
      {"an underlined cell", inFont(With(DefaultFont(), 10, 1)), formattedCell, 0, formats},
      {"a 12-point cell", inFont(With(DefaultFont(), 0, 240)), formattedCell, 0, formats},
      {"a red cell", inFont(With(DefaultFont(), 4, 10)), formattedCell, 0, formats},
      {"a cell in Times New Roman",
       inFont(Cat({Words({200, 0, 0x7FFF, 400, 0}), U32(0), Bytes{15, 0}, Latin("Times New Roman")})), formattedCell,
       0, formats},
      {"a wrapped cell", {{0x00E0, With(CellXf(), 6, 0x28)}}, formattedCell, 0, formats},
      {"a text cell formatted as a date", {{0x00E0, CellXf(0, 14)}}, formattedCell, 0, formats},
      {"a number formatted as a date", {{0x00E0, CellXf(0, 14)}}, {{0x0203, Cat({Words({1, 1, 16}), Bytes(8, 0)})}}, 0,
       "it holds formatted numbers or dates"},
      {"a blank cell with a fill", fillXf, {{0x0201, Words({1, 1, 16})}}, 0, formats},
      {"blank cells with a border", {{0x00E0, With(CellXf(), 10, 0x0001)}}, {{0x00BE, Words({1, 1, 15, 16, 2})}}, 0,
       formats},
      {"a cell whose style has a fill",
       {{0x00E0, With(With(CellXf(), 4, 0xFFF5), 16, 0x0400)}, {0x00E0, With(CellXf(), 4, 0x0001 | 16 << 4)}},
       {{0x0204, Label(1, 1, 17, "styled")}}, 0, formats},
      {"a row with a fill", fillXf, {{0x0208, Cat({Words({1, 0, 3, 255, 0, 0}), U32(0x00100180)})}}, 0, formats},
      {"a shared string in two fonts",
       {{0x00FC, Cat({U32(1), U32(1), Words({4}), Bytes{0x08}, Words({1}), Latin("Rich"), Words({2, 5})})}},
       {{0x00FD, Cat({Words({1, 1, 15}), U32(0)})}}, 0, formats},
      {"a cell text in two fonts", {}, {{0x00D6, Cat({Label(1, 1, 15, "Rich"), Words({1, 2, 5})})}}, 0, formats},
      {"a conditional format", {}, {{0x01B0, Words({1, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0})}}, 0, formats},
      {"a data validation", {}, {{0x01BE, Bytes(20, 0)}}, 0, "it holds data validation"},
      {"a column width", {}, {{0x007D, Words({0, 0, 5000, 15, 0, 0})}}, 0, widths},
      {"a default column width", {}, {{0x0055, Words({12})}}, 0, widths},
      {"a merged range", {}, {{0x00E5, Words({1, 1, 2, 0, 1})}}, 0, "it holds merged cells"},
      {"a comment", {}, {{0x001C, Cat({Words({1, 0, 0, 1, 4}), Bytes{0}, Latin("Anna")})}}, 0, drawings},
      {"a drawing", {{0x00EB, Bytes(8, 0)}}, {{0x00EC, Bytes(8, 0)}}, 0, drawings},
      {"a name", {{0x0018, Cat({Words({0, 1, 0, 0, 0, 0, 0}), Bytes{0}, Latin("x")})}}, {}, 0,
       "it holds defined names"},
      {"a hyperlink", {}, {{0x01B8, Cat({Words({1, 1, 0, 0}), Bytes(24, 0)})}}, 0, "it holds hyperlinks"},
      {"a protected sheet", {}, {{0x0012, Words({1})}}, 0, protection},
      {"a sheet password", {}, {{0x0013, Words({0xCE4B})}}, 0, protection},
      {"a protected workbook", {{0x0019, Words({1})}}, {}, 0, protection},
      {"a hidden sheet", {}, {}, 1, "it holds hidden sheets"},
      {"a hidden row", {}, {{0x0208, Cat({Words({1, 0, 3, 255, 0, 0}), U32(0x00000120)})}}, 0, rows},
      {"a row of a set height", {}, {{0x0208, Cat({Words({1, 0, 3, 600, 0, 0}), U32(0x00000140)})}}, 0, rows},
      {"rows hidden by default", {}, {{0x0225, Words({2, 255})}}, 0, rows},
      {"a password to modify", {{0x005B, Cat({Words({0, 0x8A3C, 4}), Bytes{0}, Latin("Anna")})}, {0x0086, {}}}, {}, 0,
       saving},
      {"read-only recommended", {{0x005B, Cat({Words({1, 0, 4}), Bytes{0}, Latin("Anna")})}}, {}, 0, saving},
      // Page setup goes back as it was.
      {"a header text", {}, {{0x0014, Cat({Words({9}), Bytes{0}, Latin("&CMeeting")})}}, 0, nullptr},
      {"a frozen pane", {}, {{0x023E, Window2(0x06BE)}, {0x0041, Words({0, 1, 1, 0, 2})}}, 0,
       "it holds frozen or split panes"},
      {"a right-to-left sheet", {}, {{0x023E, Window2(0x06F6)}}, 0, view},
      {"zero values hidden", {}, {{0x023E, Window2(0x06A6)}}, 0, view},
      {"a zoom", {}, {{0x00A0, Words({3, 2})}}, 0, view},
      {"a hidden workbook window", {{0x003D, Words({0, 0, 0x25BC, 0x1572, 0x0039, 0, 0, 1, 0x0258})}}, {}, 0, view},
      {"grouped rows", {}, {{0x0208, Cat({Words({1, 0, 3, 255, 0, 0}), U32(0x00000101)})}}, 0,
       "it holds grouped rows or columns"},
      {"a tab colour", {}, {{0x0862, Cat({Words({0x0862, 0}), Bytes(8, 0), U32(20), U32(10)})}}, 0,
       "it holds tab colours"},
      {"a named style", {{0x0293, Cat({Words({0x0010, 5}), Bytes{0}, Latin("Title")})}}, {}, 0,
       "it holds named cell styles"},
      {"phonetic text", {{0x00FC, Cat({U32(1), U32(1), Words({4}), Bytes{0x04}, U32(4), Latin("Kana"), Bytes(4, 0)})}},
       {{0x00FD, Cat({Words({1, 1, 15}), U32(0)})}}, 0, "it holds phonetic guides"},
      {"dates from 1904", {{0x0022, Words({1})}}, {}, 0, "it holds the 1904 date system"},
      {"an unknown record", {}, {{0x7777, Words({1})}}, 0, "it holds content this driver does not know"},
      // LibreOffice's: an empty drawing container is no drawing.
      {"an empty drawing container and column widths", {{0x00EB, EmptyDrawingGroup()}},
       {{0x007D, Words({0, 0, 5000, 15, 0, 0})}, {0x00EC, SheetDrawing()}}, 0, widths},
      {"a drawing of a shape", {{0x00EB, EmptyDrawingGroup()}}, {{0x00EC, SheetDrawing(Shape())}}, 0, drawings},
      {"several things at once",
       {{0x0022, Words({1})}},
       {{0x00E5, Words({1, 1, 2, 0, 1})}, {0x007D, Words({0, 0, 5000, 15, 0, 0})}, {0x00E5, Words({1, 3, 4, 0, 1})},
        {0x01B8, Cat({Words({1, 1, 0, 0}), Bytes(24, 0)})}},
       0, "it holds column widths, hyperlinks, merged cells and the 1904 date system"},
      {"an empty drawing container", {{0x00EB, EmptyDrawingGroup()}}, {{0x00EC, SheetDrawing()}}, 0, nullptr},
      // What the program and LibreOffice write into every file, judged by what it holds.
      {"phonetic settings for no cells", {}, {{0x00EF, Words({5, 0x37, 0})}}, 0, nullptr},
      {"phonetic guides shown in a range", {}, {{0x00EF, Words({5, 0x37, 1, 1, 1, 0, 0})}}, 0,
       "it holds phonetic guides"},
      {"workbook settings of defaults", {{0x0863, BookExt(0x0200)}}, {}, 0, nullptr},
      {"AutoRecover turned off", {{0x0863, BookExt(0x0201)}}, {}, 0, "it holds AutoRecover turned off for it"},
      {"personal information removed on saving", {{0x0863, BookExt(0x0204)}}, {}, 0,
       "it holds the option to remove personal information when it is saved"},
      {"options of a sheet's protection, off",
       {}, {{0x0867, Frt(0x0867, Cat({Words({2}), Bytes{1}, U32(0xFFFFFFFF), U32(0x4400)}))}}, 0, nullptr},
      {"a feature header of another kind with data",
       {}, {{0x0867, Frt(0x0867, Cat({Words({3}), Bytes{1}, U32(0xFFFFFFFF), U32(1)}))}}, 0,
       "it holds content this driver does not know"},
      {"format extensions of the theme's text colour and fonts, a checksum",
       {{0x087D, XfExt(15, {{13, FullColour(3, 1)}, {14, Bytes{2}}, {4, FullColour(2, 0xFF0000)}})},
        {0x087C, Frt(0x087C, Cat({Words({0, 16}), U32(0x12345678)}))}},
       {}, 0, nullptr},
      {"a format extension of a red text", {{0x087D, XfExt(15, {{13, FullColour(2, 0x0000FF)}})}}, {}, 0, formats},
      {"a format extension of a gradient fill", {{0x087D, XfExt(15, {{6, Bytes(44, 0)}})}}, {}, 0, formats},
      {"a built-in style's extension",
       {{0x0892, NormalStyleExt(0x01)}}, {}, 0, nullptr},
      {"a built-in style changed",
       {{0x0892, NormalStyleExt(0x05)}}, {}, 0, styles},
      {"the built-in theme", {{0x0896, Frt(0x0896, U32(124226))}}, {}, 0, nullptr},
      {"a theme of its own", {{0x0896, Frt(0x0896, Cat({U32(0), Bytes(40, 0x50)}))}}, {}, 0,
       "it holds a theme of its own"},
      {"calculation settings",
       {{0x089A, Frt(0x089A, Cat({U32(1), U32(1), U32(2)}))}, {0x08A3, Frt(0x08A3, U32(1))}}, {}, 0, nullptr},
      {"the compatibility check on", {{0x088C, Frt(0x088C, U32(0))}}, {}, 0, nullptr},
      {"the compatibility check off", {{0x088C, Frt(0x088C, U32(1))}}, {}, 0,
       "it holds the compatibility check turned off for it"},
      {"page layout view settings", {}, {{0x088B, Frt(0x088B, Words({100, 0x02}))}}, 0, nullptr},
      {"a sheet in page layout view", {}, {{0x088B, Frt(0x088B, Words({100, 0x03}))}}, 0, view},
      {"header and footer settings of defaults", {}, {{0x089C, HeaderFooter(0x0C)}}, 0, nullptr},
      {"a header of its own on the first page", {}, {{0x089C, HeaderFooter(0x0E)}}, 0,
       "it holds header and footer settings this driver does not keep"},
      {"the default table styles", {{0x088E, TableStyles(u"TableStyleMedium9", u"PivotStyleLight16")}}, {}, 0, nullptr},
      {"a default table style of its own", {{0x088E, TableStyles(u"TableStyleLight1", u"PivotStyleLight16")}}, {}, 0,
       "it holds a default table style of its own"},
      {"no backups, no envelope, data to ignore",
       {{0x0040, Words({0})}, {0x00DA, Words({0x0001})}}, {{0x01C2, Bytes(8, 0)}}, 0, nullptr},
      {"a backup on every save", {{0x0040, Words({1})}}, {}, 0, "it holds the option to always create a backup copy"},
      {"an e-mail envelope", {{0x00DA, Words({0x000C})}}, {}, 0, "it holds an e-mail envelope"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto path = SaveStream("lost-by-a-save.xls", OneSheetWorkbook(c.globals, c.sheet, c.visibility));
    const Bytes original = test::ReadBytes(path);
    {
      ExcelDatabase db(path, {});
      EXPECT_EQ(db.ReadSheet(u"Calendar").RowValues(0).at(0), u"Meeting");
      try {
        db.Execute(u"INSERT INTO [Calendar$] ([Subject]) VALUES ('Review')");
        EXPECT_EQ(c.reason, nullptr) << "inserted";
      } catch (const XlsError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("The workbook cannot be changed by this driver because ") +
                                             (c.reason ? c.reason : "?") + "; it is left as it is.");
      }
      db.Persist();
    }
    if (c.reason) {
      EXPECT_EQ(test::ReadBytes(path), original);
    } else {
      const ResultSet back = ExcelDatabase(path, {.readOnly = true}).ReadSheet(u"Calendar");
      ASSERT_EQ(back.RowCount(), 2u);
      EXPECT_EQ(back.RowValues(1).at(0), u"Review");
    }
  }
}

// A workbook the program wrote from its 2007 version on, of texts and numbers in its
// default font and nothing else, laid out as it writes one: its records of settings
// hold defaults. It takes a new sheet in a whole save, which keeps its default font
// (Calibri 11) and each sheet's page setup as they were, so its cells show as before.
TEST(ForeignRecords, PlainWorkbookOfTheProgramTakesANewSheet) {
  const Bytes calibri = Cat({Words({220, 0, 0x0008, 400, 0}), Bytes{0, 2, 0, 0, 7, 1}, Wide(u"Calibri")});
  const Bytes header = Cat({Words({7}), Bytes{0}, Latin("Page &P")});
  StreamBuilder b;
  b.Record(0x0809, Cat({Words({0x0600, 0x0005, 0x4F5A, 0x07CD}), U32(0x000100C1), U32(0x00000406)}));
  for (const auto& [type, data] : Records{{0x00E1, Words({0x04B0})}, {0x00C1, Words({0})}, {0x00E2, {}},
                                          {0x005C, Cat({Words({4}), Bytes{0}, Latin("Anna"), Bytes(105, ' ')})},
                                          {0x0042, Words({1200})}, {0x0161, Words({0})}, {0x01C0, {}},
                                          {0x013D, Words({1, 2})}, {0x009C, Words({14})}, {0x0019, Words({0})},
                                          {0x0012, Words({0})}, {0x0013, Words({0})}, {0x01AF, Words({0})},
                                          {0x01BC, Words({0})},
                                          {0x003D, Words({0x0168, 0x001E, 0x3F00, 0x1E00, 0x38, 0, 0, 1, 0x0258})},
                                          {0x0040, Words({0})}, {0x008D, Words({0})}, {0x0022, Words({0})},
                                          {0x000E, Words({1})}, {0x01B7, Words({0})}, {0x00DA, Words({0})}})
    b.Record(static_cast<uint16_t>(type), data);
  for (int i = 0; i < 5; ++i) b.Record(0x0031, calibri);
  for (int i = 0; i < 16; ++i) b.Record(0x00E0, i < 15 ? StyleXf() : CellXf());
  b.Record(0x087C, Frt(0x087C, Cat({Words({0, 16}), U32(0x2C4F1A7D)})));
  for (unsigned xf : {0u, 15u}) b.Record(0x087D, XfExt(xf, {{13, FullColour(3, 1)}, {14, Bytes{2}}}));
  b.Record(0x0293, Words({0x8000, 0xFF00}));
  b.Record(0x0892, NormalStyleExt(0x01));
  b.Record(0x088E, TableStyles(u"TableStyleMedium9", u"PivotStyleLight16"));
  b.Record(0x0160, Words({0}));
  std::vector<size_t> entries;
  for (const char* name : {"Sheet1", "Sheet2"}) {
    entries.push_back(b.Size() + 4);
    b.Record(0x0085, SheetEntry(0, 0, name));
  }
  b.Record(0x008C, Words({1, 49}));
  b.Record(0x00FC,
           Cat({U32(2), U32(2), Words({7}), Bytes{0}, Latin("Subject"), Words({6}), Bytes{0}, Latin("Review")}));
  b.Record(0x00FF, Words({8}));
  b.Record(0x0863, BookExt(0x0200));
  b.Record(0x0896, Frt(0x0896, U32(124226)));
  b.Record(0x089A, Frt(0x089A, Cat({U32(1), U32(0), U32(0)})));
  b.Record(0x08A3, Frt(0x08A3, U32(0)));
  b.Record(0x088C, Frt(0x088C, U32(0)));
  b.Record(0x000A, {});
  for (size_t k = 0; k < entries.size(); ++k) {
    SetU32(b.stream.data() + entries[k], static_cast<uint32_t>(b.Size()));
    b.Record(0x0809, Bof(0x0010));
    b.Record(0x0225, Words({0, 300}));
    b.Record(0x0055, Words({8}));
    b.Record(0x0014, header);
    b.Record(0x0200, Cat({U32(0), U32(k == 0 ? 2 : 0), Words({0, k == 0 ? 2u : 0u, 0})}));
    if (k == 0) {
      b.Record(0x0208, Cat({Words({0, 0, 2, 300, 0, 0}), U32(0x000F0100)}));
      b.Record(0x0208, Cat({Words({1, 0, 2, 300, 0, 0}), U32(0x000F0100)}));
      b.Record(0x00FD, Cat({Words({0, 0, 15}), U32(0)}));
      b.Record(0x00FD, Cat({Words({1, 0, 15}), U32(1)}));
      b.Record(0x027E, Cat({Words({1, 1, 15}), U32((42u << 2) | 2)}));
      b.Record(0x00D7, Cat({U32(40), Words({0, 20})}));
      b.Record(0x01C2, Bytes(12, 0));
    }
    b.Record(0x023E, Window2(k == 0 ? 0x06B6 : 0x02B6));
    b.Record(0x088B, Frt(0x088B, Words({100, 0x02})));
    b.Record(0x00EF, Words({0, 0x37, 0}));
    b.Record(0x089C, HeaderFooter(0x0C));
    b.Record(0x000A, {});
  }
  const auto path = SaveStream("program-2007.xls", b.stream);
  {
    ExcelDatabase db(path, {});
    db.Execute(u"CREATE TABLE [Calendar] ([Subject] char(255))");
    db.Execute(u"INSERT INTO [Calendar$] ([Subject]) VALUES ('Lunch')");
    db.Persist();
  }
  const std::vector<test::SheetTexts> texts = {
      {u"Sheet1", {{u"Subject"}, {u"Review", u"42"}}}, {u"Sheet2", {}}, {u"Calendar", {{u"Subject"}, {u"Lunch"}}}};
  EXPECT_TRUE(test::TextsOf(WorkbookFile::Load(path)) == texts);
  if (!test::XlrdPython().empty()) EXPECT_TRUE(test::XlrdReads(path, texts));
  // Every font the save wrote is the default font as it was; the header goes back to both sheets.
  const Bytes saved = CompoundFileReader(test::ReadBytes(path)).ReadStream(u"Workbook").value();
  size_t fonts = 0, headers = 0;
  for (size_t at = 0; at + 4 <= saved.size() && GetU16(&saved[at]) != 0; at += 4 + GetU16(&saved[at + 2])) {
    const Bytes body(saved.begin() + static_cast<std::ptrdiff_t>(at + 4),
                     saved.begin() + static_cast<std::ptrdiff_t>(at + 4 + GetU16(&saved[at + 2])));
    const uint16_t type = GetU16(&saved[at]);
    fonts += type == 0x0031;
    headers += type == 0x0014;
    if (type == 0x0031) EXPECT_EQ(body, calibri);
    if (type == 0x0014) EXPECT_EQ(body, header);
  }
  EXPECT_EQ(fonts, 5u);
  EXPECT_EQ(headers, 2u);
}

// A sheet's page setup (headers and footers, margins, page breaks, printer
// settings) goes back as it was, and rows go in place after that whole save.
TEST(ForeignRecords, PageSetupOfASheetSurvivesAWholeSave) {
  const Records pageSetup = {
      {0x002B, Words({1})},                                  // gridlines printed
      {0x0081, Words({0x04C1 | 0x0100})},                    // fit to pages
      {0x001B, Cat({Words({1}), Words({1, 0, 255})})},       // a page break after the first row
      {0x0014, Cat({Words({9}), Bytes{0}, Latin("&CMeeting")})},
      {0x0015, Cat({Words({7}), Bytes{0}, Latin("Page &P")})},
      {0x0083, Words({1})},
      {0x0026, Cat({U32(0), U32(0x3FE00000)})},              // left margin of half an inch
      {0x004D, Bytes(40, 0x11)},                             // printer settings, going on in a CONTINUE
      {0x003C, Bytes(20, 0x22)},
      {0x00A1, Cat({Words({9, 100, 1, 1, 1, 0x0002, 600, 600}), Bytes(16, 0), Words({1})})},
  };
  Bytes expected;
  for (const auto& [type, data] : pageSetup) {
    PutU16(expected, type);
    PutU16(expected, static_cast<unsigned>(data.size()));
    expected.insert(expected.end(), data.begin(), data.end());
  }
  const auto path = SaveStream("page-setup.xls", OneSheetWorkbook({}, pageSetup));
  auto streamOf = [&] { return CompoundFileReader(test::ReadBytes(path)).ReadStream(u"Workbook").value(); };
  {
    ExcelDatabase db(path, {});
    db.Execute(u"INSERT INTO [Calendar$] ([Subject]) VALUES ('Review')");
    db.Persist();
    const Bytes saved = streamOf();
    EXPECT_NE(std::search(saved.begin(), saved.end(), expected.begin(), expected.end()), saved.end());
    EXPECT_TRUE(BiffReader::LastSheetLayout(saved).has_value()) << "rows cannot go in place";
    db.Execute(u"INSERT INTO [Calendar$] ([Subject]) VALUES ('Lunch')");
    db.Persist();
  }
  const Bytes appended = streamOf();
  EXPECT_NE(std::search(appended.begin(), appended.end(), expected.begin(), expected.end()), appended.end());
  const std::vector<test::SheetTexts> texts = {{u"Calendar", {{u"Subject"}, {u"Meeting"}, {u"Review"}, {u"Lunch"}}}};
  EXPECT_TRUE(test::TextsOf(WorkbookFile::Load(path)) == texts);
  if (!test::XlrdPython().empty()) EXPECT_TRUE(test::XlrdReads(path, texts));
}

// A shared string's text is copied into every cell that shows it, so a small
// file can stand for more text than memory holds. Such a file is refused
// before its texts are copied; cells repeating a long text stay readable.
TEST(ForeignRecords, CellsRepeatingASharedTextPastTheBudgetAreRefused) {
  const std::string longText(Sheet::kMaxCellText, 'w');
  auto workbook = [&](unsigned cells) {
    // The text, cut into a record and CONTINUE records of 8-bit characters.
    Records sst = {{0x00FC, Cat({U32(cells), U32(1), Words({static_cast<unsigned>(longText.size())}), Bytes{0}})}};
    for (size_t done = 0; done < longText.size();) {
      Bytes& record = sst.back().second;
      const size_t n = std::min<size_t>(longText.size() - done, 8224 - record.size());
      record.insert(record.end(), longText.begin() + static_cast<std::ptrdiff_t>(done),
                    longText.begin() + static_cast<std::ptrdiff_t>(done + n));
      done += n;
      if (done < longText.size()) sst.emplace_back(0x003C, Bytes{0});
    }
    Records sheet;
    for (unsigned k = 0; k < cells; ++k) sheet.emplace_back(0x00FD, Cat({Words({2 + k / 256, k % 256, 15}), U32(0)}));
    return OneSheetWorkbook(sst, sheet);
  };
  const Workbook few = BiffReader::Read(workbook(3));
  EXPECT_EQ(few.sheets.at(0).Find(2, 2)->DisplayText(), std::u16string(longText.begin(), longText.end()));

  // 2,100 cells of 32,767 characters: past the stream's size and 2^26 characters more.
  try {
    BiffReader::Read(workbook(2100));
    ADD_FAILURE() << "read";
  } catch (const XlsError& e) {
    EXPECT_EQ(std::string(e.what()),
              "The workbook cannot be read: its cells repeat shared texts to 68,810,700 characters, more than the "
              "67,171,718 this driver holds for a workbook of its size.");
  }
}

// Long runs cost one pass: zeros that stop before the stream's end are damage
// however many there are, and many number formats and cell formats are looked
// up, not searched.
TEST(ForeignRecords, LongRunsOfZerosOrFormatsAreReadInOnePass) {
  Workbook own;
  own.sheets.emplace_back(u"Calendar").SetRowTexts(0, 0, {u"Subject"});
  const Bytes ownStream = BiffWriter::Write(own);
  Bytes zerosThenByte = ownStream, zerosToTheEnd = ownStream;
  zerosThenByte.resize(ownStream.size() + (4u << 20), 0);
  zerosThenByte.push_back(1);
  zerosToTheEnd.resize(ownStream.size() + (4u << 20), 0);

  // Each XF shows its number through a number format of its own, named General.
  Records formats;
  for (unsigned k = 0; k < 100000; ++k)
    formats.emplace_back(0x041E, Cat({Words({(164 + k) & 0xFFFF, 7}), Bytes{0}, Latin("General")}));
  for (unsigned k = 0; k < 100000; ++k) formats.emplace_back(0x00E0, CellXf(0, (164 + k) & 0xFFFF));
  const Bytes manyFormats = OneSheetWorkbook(formats, {{0x0203, Cat({Words({1, 1, 40000}), Bytes(8, 0)})}});

  EXPECT_TRUE(test::TextsOf(BiffReader::Read(zerosToTheEnd)) == test::TextsOf(own));
  const Workbook formatted = BiffReader::Read(manyFormats);
  EXPECT_EQ(formatted.sheets.at(0).Find(1, 1)->DisplayText(), u"0");
  EXPECT_EQ(formatted.NotRewritable(), "");
  try {
    BiffReader::Read(zerosThenByte);
    ADD_FAILURE() << "read";
  } catch (const XlsError& e) {
    EXPECT_EQ(std::string(e.what()), "The workbook file is damaged (zeros lie between its records).");
  }
}

}  // namespace
}  // namespace xls
