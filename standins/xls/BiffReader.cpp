#include "BiffReader.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "BiffRecords.h"
#include "ByteOrder.h"
#include "XlsError.h"
#include "textcodec/Utf8.h"

namespace xls {
namespace {

[[noreturn]] void Damaged(const std::string& what) {
  throw XlsError(kStateCannotOpen, "The workbook file is damaged (" + what + ").");
}

struct Record {
  uint16_t type = 0;
  size_t offset = 0;  // of the record header in the stream
  const uint8_t* data = nullptr;
  size_t size = 0;
};

// The stream's records, each kept as where it starts: a stream of empty records
// costs no more than itself.
class Records {
 public:
  explicit Records(const std::vector<uint8_t>& stream) : stream_(stream) {
    // Offsets in the stream are 32-bit, in the format's sheet entries too.
    if (stream.size() > UINT32_MAX) Damaged("its workbook stream is larger than the format allows");
    // Zeros to the end are the room a stream keeps for rows to come, no records.
    // No record is all zeros, so zeros with more after them are damage.
    size_t dataEnd = stream.size();
    while (dataEnd > 0 && stream[dataEnd - 1] == 0) --dataEnd;
    size_t count = 0;
    for (size_t pos = 0; pos + 4 <= stream.size(); pos += 4 + GetU16(stream.data() + pos + 2), ++count) {
      if (GetU32(stream.data() + pos) == 0) {
        if (pos >= dataEnd) break;
        Damaged("zeros lie between its records");
      }
      if (pos + 4 + GetU16(stream.data() + pos + 2) > stream.size()) Damaged("a record is cut short");
    }
    starts_.reserve(count);
    for (size_t pos = 0; starts_.size() < count; pos += 4 + GetU16(stream.data() + pos + 2))
      starts_.push_back(static_cast<uint32_t>(pos));
  }

  size_t size() const { return starts_.size(); }
  bool empty() const { return starts_.empty(); }
  Record operator[](size_t i) const {
    const uint8_t* at = stream_.data() + starts_[i];
    return {static_cast<uint16_t>(GetU16(at)), starts_[i], at + 4, GetU16(at + 2)};
  }

 private:
  const std::vector<uint8_t>& stream_;
  std::vector<uint32_t> starts_;
};

// Reads across a record and its CONTINUE records. Character data that runs on
// into the next record starts there with a fresh option byte (8 or 16 bits).
class SegmentCursor {
 public:
  SegmentCursor(const Records& records, size_t first) : records_(&records), index_(first) { Load(records[first]); }
  static SegmentCursor Single(const uint8_t* data, size_t size) { return SegmentCursor(data, size); }

  bool AtEnd() {
    SkipExhausted();
    return pos_ >= size_;
  }
  uint8_t U8() {
    SkipExhausted();
    if (pos_ >= size_) Damaged("a string runs past its record");
    return data_[pos_++];
  }
  uint16_t U16() { return static_cast<uint16_t>(U8() | (U8() << 8)); }
  uint32_t U32() { return U16() | (static_cast<uint32_t>(U16()) << 16); }
  void Skip(uint64_t count) {
    while (count) {
      SkipExhausted();
      if (pos_ >= size_) Damaged("a string runs past its record");
      const size_t step = static_cast<size_t>(std::min<uint64_t>(count, size_ - pos_));
      pos_ += step;
      count -= step;
    }
  }
  std::u16string Chars(size_t count, bool wide) {
    std::u16string out;
    out.reserve(std::min<size_t>(count, biff::kMaxRecordData));
    while (out.size() < count) {
      if (pos_ >= size_) {
        if (!NextSegment() || size_ == 0) Damaged("a string runs past its record");
        wide = data_[pos_++] & 1;
      }
      const size_t unit = wide ? 2 : 1;
      const size_t take = std::min(count - out.size(), (size_ - pos_) / unit);
      if (take == 0 && pos_ < size_) Damaged("a character is split between records");
      for (size_t i = 0; i < take; ++i, pos_ += unit)
        out.push_back(wide ? static_cast<char16_t>(GetU16(data_ + pos_)) : static_cast<char16_t>(data_[pos_]));
    }
    return out;
  }

 private:
  SegmentCursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  void Load(const Record& r) {
    data_ = r.data;
    size_ = r.size;
    pos_ = 0;
  }
  // Moves on to the next CONTINUE record; false when none follows.
  bool NextSegment() {
    if (!records_ || index_ + 1 >= records_->size() || (*records_)[index_ + 1].type != biff::kContinue) return false;
    Load((*records_)[++index_]);
    return true;
  }
  void SkipExhausted() {
    while (pos_ >= size_ && NextSegment()) {
    }
  }

  const Records* records_ = nullptr;  // none for a single segment
  size_t index_ = 0;
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t pos_ = 0;
};

struct SharedString {
  uint32_t start = 0, length = 0;  // in the table's characters
  bool rich = false;      // parts of it in other fonts
  bool phonetic = false;  // with a phonetic guide (the extension data)
};

// The shared-string table, its texts in one run of characters: a table of many
// short texts costs little more than its records.
class SharedStrings {
 public:
  // Adds the texts of an SST record and the CONTINUE records after it. Each text: 16-bit
  // length, option byte, optional run and extension counts, the characters, then the
  // runs and extension data, which are skipped.
  void Read(const Records& records, size_t index) {
    size_t bytes = records[index].size;
    for (size_t k = index + 1; k < records.size() && records[k].type == biff::kContinue; ++k) bytes += records[k].size;
    SegmentCursor c(records, index);
    c.Skip(4);
    const uint32_t unique = c.U32();
    // A text takes 3 bytes at least, and a character one.
    strings_.reserve(strings_.size() + std::min<size_t>(unique, bytes / 3));
    characters_.reserve(characters_.size() + bytes);
    for (uint32_t k = 0; k < unique && !c.AtEnd(); ++k) {
      const uint16_t count = c.U16();
      const uint8_t flags = c.U8();
      const uint16_t runs = flags & 0x08 ? c.U16() : 0;
      const uint32_t extension = flags & 0x04 ? c.U32() : 0;
      strings_.push_back({static_cast<uint32_t>(characters_.size()), count, runs > 0, extension > 0});
      characters_ += c.Chars(count, flags & 0x01);
      c.Skip(uint64_t{runs} * 4 + extension);
    }
  }

  size_t size() const { return strings_.size(); }
  const SharedString& operator[](size_t i) const { return strings_[i]; }
  std::u16string_view Text(const SharedString& s) const {
    return std::u16string_view(characters_).substr(s.start, s.length);
  }

 private:
  std::vector<SharedString> strings_;
  std::u16string characters_;
};

// Cell strings of LABEL, RSTRING and STRING: 16-bit length, option byte, characters.
std::u16string ReadCellString(SegmentCursor& c) {
  const uint16_t count = c.U16();
  const uint8_t flags = c.U8();
  if (flags & 0x08) c.U16();
  if (flags & 0x04) c.U32();
  return c.Chars(count, flags & 0x01);
}

double DecodeRk(uint32_t rk) {
  double value;
  if (rk & 0x02) {
    value = static_cast<int32_t>(rk) >> 2;
  } else {
    const uint64_t bits = static_cast<uint64_t>(rk & 0xFFFFFFFC) << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  return rk & 0x01 ? value / 100 : value;
}

std::u16string ErrorText(uint8_t code) {
  switch (code) {
    case 0x00: return u"#NULL!";
    case 0x07: return u"#DIV/0!";
    case 0x0F: return u"#VALUE!";
    case 0x17: return u"#REF!";
    case 0x1D: return u"#NAME?";
    case 0x24: return u"#NUM!";
    default: return u"#N/A";
  }
}

// Why a whole save, which keeps sheet names, cell values and each worksheet's
// page setup only, would lose part of a workbook; the user reads "cannot be
// changed because ...", several reasons joined.
constexpr const char* kFormatsLost = "it holds fonts or cell formats this driver does not keep";
constexpr const char* kFormattedNumbers = "it holds formatted numbers or dates";
constexpr const char* kFormulasLost = "it holds formulas";
constexpr const char* kRowsLost = "it holds hidden rows or rows of a set height";
constexpr const char* kOutlineLost = "it holds grouped rows or columns";
constexpr const char* kWidthsLost = "it holds column widths";
constexpr const char* kDrawingsLost = "it holds comments, drawings or pictures";
constexpr const char* kHyperlinksLost = "it holds hyperlinks";
constexpr const char* kProtectionLost = "it holds sheet or workbook protection";
constexpr const char* kValidationLost = "it holds data validation";
constexpr const char* kSaveOptionsLost = "it holds save options (a password to modify or read-only recommended)";
constexpr const char* kBackupLost = "it holds the option to always create a backup copy";
constexpr const char* kAutoRecoverLost = "it holds AutoRecover turned off for it";
constexpr const char* kPrivacyLost = "it holds the option to remove personal information when it is saved";
constexpr const char* kCompatibilityCheckLost = "it holds the compatibility check turned off for it";
constexpr const char* kEnvelopeLost = "it holds an e-mail envelope";
constexpr const char* kPanesLost = "it holds frozen or split panes";
constexpr const char* kViewLost = "it holds view settings this driver does not keep";
constexpr const char* kTabColoursLost = "it holds tab colours";
constexpr const char* kStylesLost = "it holds named cell styles";
constexpr const char* kThemeLost = "it holds a theme of its own";
constexpr const char* kTableStylesLost = "it holds a default table style of its own";
constexpr const char* kHeadersLost = "it holds header and footer settings this driver does not keep";
constexpr const char* kPhoneticLost = "it holds phonetic guides";
constexpr const char* kDateSystemLost = "it holds the 1904 date system";
constexpr const char* kUnknownLost = "it holds content this driver does not know";
constexpr const char* kOtherSheetsLost = "it holds chart or macro sheets";
constexpr const char* kHiddenSheetsLost = "it holds hidden sheets";

// Notes each reason once in the workbook; a reason met again costs a pointer
// comparison. Without a workbook (a substream no sheet shows), notes nothing.
class Losses {
 public:
  explicit Losses(Workbook* book) : book_(book) {}
  void Note(const char* reason) {
    if (!book_ || std::find(noted_.begin(), noted_.end(), reason) != noted_.end()) return;
    noted_.push_back(reason);
    book_->NoteLoss(reason);
  }

 private:
  Workbook* book_;
  std::vector<const char*> noted_;
};

// What a whole save does with a record of each type this library knows. Any
// other type costs a refusal: what is not known cannot be known to be harmless.
enum class Fate : uint8_t {
  Written,   // written anew from what the reader takes, or judged by what it holds
  Harmless,  // left out, losing nothing a user sees or set
  Carried,   // a worksheet's page setup, written back as it was
  Lost,      // left out with what it holds, unless its first word is the harmless one
};

struct KnownRecord {
  uint16_t type;
  Fate fate;
  const char* reason = nullptr;  // for a lost one
  // A lost one loses nothing while its first word holds this value: protection
  // off, the default column width, rows of the default height, ...
  std::optional<uint16_t> harmlessWord = std::nullopt;
};

// Sorted by type. Calculation settings count for formulas, which are refused
// themselves; references to other sheets and workbooks count for names and
// formulas; code names and the project flag count for macros, whose storage
// is refused.
constexpr KnownRecord kKnownRecords[] = {
    {biff::kFormula, Fate::Written},
    {biff::kEof, Fate::Written},
    {biff::kCalcCount, Fate::Harmless},
    {biff::kCalcMode, Fate::Harmless},
    {biff::kPrecision, Fate::Harmless},
    {biff::kRefMode, Fate::Harmless},
    {biff::kDelta, Fate::Harmless},
    {biff::kIteration, Fate::Harmless},
    {biff::kProtect, Fate::Lost, kProtectionLost, 0},
    {biff::kPassword, Fate::Lost, kProtectionLost, 0},
    {biff::kHeader, Fate::Carried},
    {biff::kFooter, Fate::Carried},
    {biff::kExternSheet, Fate::Harmless},
    {biff::kName, Fate::Lost, "it holds defined names"},
    {biff::kWindowProtect, Fate::Lost, kProtectionLost, 0},
    {biff::kVerticalPageBreaks, Fate::Carried},
    {biff::kHorizontalPageBreaks, Fate::Carried},
    {biff::kNote, Fate::Lost, kDrawingsLost},
    {biff::kSelection, Fate::Harmless},
    {biff::kDateMode, Fate::Lost, kDateSystemLost, 0},
    {biff::kExternName, Fate::Harmless},
    {biff::kLeftMargin, Fate::Carried},
    {biff::kRightMargin, Fate::Carried},
    {biff::kTopMargin, Fate::Carried},
    {biff::kBottomMargin, Fate::Carried},
    {biff::kPrintHeaders, Fate::Carried},
    {biff::kPrintGridlines, Fate::Carried},
    {biff::kFilePass, Fate::Written},
    {biff::kFont, Fate::Written},
    {biff::kContinue, Fate::Written},  // judged with the record it goes on
    {biff::kWindow1, Fate::Written},
    {biff::kBackup, Fate::Lost, kBackupLost, 0},
    {biff::kPane, Fate::Lost, kPanesLost},
    {biff::kCodePage, Fate::Harmless},  // texts are written in UTF-16
    {biff::kPls, Fate::Carried},
    {biff::kDefColWidth, Fate::Lost, kWidthsLost, 8},
    {biff::kFileSharing, Fate::Lost, kSaveOptionsLost},
    {biff::kWriteAccess, Fate::Harmless},
    {biff::kObj, Fate::Lost, kDrawingsLost},
    {biff::kUncalced, Fate::Harmless},
    {biff::kSaveRecalc, Fate::Harmless},
    {biff::kObjProtect, Fate::Lost, kProtectionLost, 0},
    {biff::kColInfo, Fate::Written},
    {biff::kImData, Fate::Lost, kDrawingsLost},
    {biff::kGuts, Fate::Harmless},  // the outline's room; outlines are judged on rows and columns
    {biff::kWsBool, Fate::Carried},
    {biff::kGridSet, Fate::Carried},
    {biff::kHCenter, Fate::Carried},
    {biff::kVCenter, Fate::Carried},
    {biff::kBoundSheet, Fate::Written},
    {biff::kWriteProt, Fate::Lost, kSaveOptionsLost},
    {biff::kCountry, Fate::Harmless},
    {biff::kHideObj, Fate::Lost, kViewLost, 0},
    {biff::kPalette, Fate::Harmless},  // colours of formats, which are judged themselves
    {biff::kStandardWidth, Fate::Lost, kWidthsLost, 8 * 256},  // in 256ths of a character
    {biff::kFnGroupCount, Fate::Harmless},
    {biff::kScl, Fate::Written},
    {biff::kSetup, Fate::Carried},
    {biff::kMulRk, Fate::Written},
    {biff::kMulBlank, Fate::Written},
    {biff::kMms, Fate::Harmless},
    {biff::kObProj, Fate::Harmless},
    {biff::kRString, Fate::Lost, kFormatsLost},  // a cell text in several fonts
    {biff::kDbCell, Fate::Harmless},
    {biff::kBookBool, Fate::Written},
    {biff::kScenProtect, Fate::Lost, kProtectionLost, 0},
    {biff::kOleSize, Fate::Harmless},
    {biff::kXf, Fate::Written},
    {biff::kInterfaceHdr, Fate::Harmless},
    {biff::kInterfaceEnd, Fate::Harmless},
    {biff::kMergedCells, Fate::Lost, "it holds merged cells"},
    {biff::kBitmap, Fate::Lost, kDrawingsLost},
    {biff::kMsoDrawingGroup, Fate::Written},
    {biff::kMsoDrawing, Fate::Written},
    {biff::kMsoDrawingSelection, Fate::Lost, kDrawingsLost},
    {biff::kPhonetic, Fate::Written},
    {biff::kSst, Fate::Written},
    {biff::kLabelSst, Fate::Written},
    {biff::kExtSst, Fate::Written},
    {biff::kTabId, Fate::Harmless},
    {biff::kUsesElfs, Fate::Harmless},
    {biff::kDsf, Fate::Harmless},
    {biff::kSupBook, Fate::Harmless},
    {biff::kProt4Rev, Fate::Lost, kProtectionLost, 0},
    {biff::kCondFmt, Fate::Lost, kFormatsLost},
    {biff::kCf, Fate::Lost, kFormatsLost},
    {biff::kDVal, Fate::Lost, kValidationLost},
    {biff::kTxo, Fate::Lost, kDrawingsLost},
    {biff::kRefreshAll, Fate::Harmless},
    {biff::kHLink, Fate::Lost, kHyperlinksLost},
    {biff::kCodeName, Fate::Harmless},
    {biff::kProt4RevPass, Fate::Lost, kProtectionLost, 0},
    {biff::kDv, Fate::Lost, kValidationLost},
    {biff::kExcel9File, Fate::Harmless},
    {biff::kRecalcId, Fate::Harmless},
    {biff::kEntExU2, Fate::Harmless},  // data of the program that wrote it, which the format has readers ignore
    {biff::kDimensions, Fate::Written},
    {biff::kBlank, Fate::Written},
    {biff::kNumber, Fate::Written},
    {biff::kLabel, Fate::Written},
    {biff::kBoolErr, Fate::Written},
    {biff::kString, Fate::Written},
    {biff::kRow, Fate::Written},
    {biff::kIndex, Fate::Harmless},
    {biff::kArray, Fate::Lost, kFormulasLost},
    {biff::kDefaultRowHeight, Fate::Lost, kRowsLost, 0},  // its flags: rows hidden or of a set height by default
    {biff::kTable, Fate::Lost, kFormulasLost},
    {biff::kWindow2, Fate::Written},
    {biff::kRk, Fate::Written},
    {biff::kStyle, Fate::Written},
    {biff::kFormat, Fate::Written},
    {biff::kShrFmla, Fate::Lost, kFormulasLost},
    {biff::kHLinkTooltip, Fate::Lost, kHyperlinksLost},
    {biff::kBof, Fate::Written},
    {biff::kSheetExt, Fate::Written},
    {biff::kBookExt, Fate::Written},
    {biff::kFeatHdr, Fate::Written},
    {biff::kCondFmt12, Fate::Lost, kFormatsLost},
    {biff::kCf12, Fate::Lost, kFormatsLost},
    {biff::kXfCrc, Fate::Harmless},  // a checksum of the cell formats, telling whether their extensions still fit them
    {biff::kXfExt, Fate::Written},   // judged with the cell format it extends
    {biff::kPlv, Fate::Written},
    {biff::kCompat12, Fate::Written},
    {biff::kTableStyles, Fate::Written},
    {biff::kStyleExt, Fate::Written},
    {biff::kTheme, Fate::Written},
    {biff::kMtrSettings, Fate::Harmless},
    {biff::kHeaderFooter, Fate::Written},
    {biff::kForceFullCalculation, Fate::Harmless},
};
static_assert(std::is_sorted(std::begin(kKnownRecords), std::end(kKnownRecords),
                             [](const KnownRecord& a, const KnownRecord& b) { return a.type < b.type; }));

const KnownRecord* Known(uint16_t type) {
  const auto* it = std::lower_bound(std::begin(kKnownRecords), std::end(kKnownRecords), type,
                                    [](const KnownRecord& k, uint16_t t) { return k.type < t; });
  return it != std::end(kKnownRecords) && it->type == type ? it : nullptr;
}

// The bytes of a record and of the CONTINUE records that go on with it.
std::vector<uint8_t> Joined(const Records& records, size_t first) {
  const Record head = records[first];
  std::vector<uint8_t> bytes(head.data, head.data + head.size);
  for (size_t i = first + 1; i < records.size() && records[i].type == biff::kContinue; ++i) {
    const Record r = records[i];
    bytes.insert(bytes.end(), r.data, r.data + r.size);
  }
  return bytes;
}

// Whether drawing data (OfficeArt records) shows anything: a shape other than
// the group shape every drawing holds (its patriarch), or a picture in the
// drawing group's store. LibreOffice writes such an empty drawing into every
// workbook and sheet. Data that does not read as OfficeArt records counts as
// a drawing.
bool DrawsAnything(const std::vector<uint8_t>& art) {
  constexpr uint16_t kShape = 0xF00A, kPicture = 0xF007, kFirstType = 0xF000;
  constexpr uint32_t kPatriarch = 0x0004;
  size_t pos = 0;
  while (pos < art.size()) {
    if (art.size() - pos < 8) return true;
    const bool container = (art[pos] & 0x0F) == 0x0F;
    const uint16_t type = GetU16(&art[pos + 2]);
    const uint32_t length = GetU32(&art[pos + 4]);
    pos += 8;
    if (type < kFirstType) return true;
    if (container) continue;  // its records follow
    if (length > art.size() - pos) return true;
    if (type == kPicture || (type == kShape && (length < 8 || !(GetU32(&art[pos + 4]) & kPatriarch)))) return true;
    pos += length;
  }
  return false;
}

// Names of the default table styles of the program's versions from 2007 on, and of its
// default pivot table style.
bool DefaultTableStyles(const uint8_t* names, size_t size, size_t tableChars, size_t pivotChars) {
  if (size < 2 * (tableChars + pivotChars)) return false;
  auto name = [&](size_t from, size_t count) {
    std::u16string text;
    for (size_t k = 0; k < count; ++k) text.push_back(static_cast<char16_t>(GetU16(names + 2 * (from + k))));
    return text;
  };
  const std::u16string table = name(0, tableChars), pivot = name(tableChars, pivotChars);
  return (table == u"TableStyleMedium9" || table == u"TableStyleMedium2") && pivot == u"PivotStyleLight16";
}

// What a whole save would lose with the settings records of workbooks and sheets that
// the program writes from its 2007 version on (behind a 12-byte header repeating the
// record's type), and with those older ones that hold defaults in most files; nothing
// when they hold nothing a user sees, prints or computes. Records too short for what
// they must hold are content this driver does not know.
const char* Settings(const Record& r) {
  const uint8_t* d = r.data;
  switch (r.type) {
    case biff::kBookBool:
      // Beside an e-mail envelope: options for links to other workbooks, which only
      // names and formulas make (judged themselves), and for lists, which are refused.
      return r.size >= 2 && (GetU16(d) & 0x001C) ? kEnvelopeLost : nullptr;
    case biff::kPhonetic:
      // The settings of phonetic guides to come, and the cells showing them.
      if (r.size < 6) return kUnknownLost;
      return GetU16(d + 4) != 0 ? kPhoneticLost : nullptr;
    case biff::kBookExt: {
      // Beside these two options: states of the program's recovery, and how smart tags,
      // ink, pivot tables and published items show, all of them refused themselves.
      if (r.size < 20) return kUnknownLost;
      const uint32_t flags = GetU32(d + 16);
      if (flags & 0x01) return kAutoRecoverLost;
      return flags & 0x04 ? kPrivacyLost : nullptr;
    }
    case biff::kFeatHdr:
      // What users may still do on a protected sheet counts only with the sheet's
      // protection, which is judged itself; other features follow in records this
      // driver does not know.
      if (r.size < 19) return kUnknownLost;
      return GetU16(d + 12) == 2 || GetU32(d + 15) == 0 ? nullptr : kUnknownLost;
    case biff::kPlv:
      // The sheet shown in page layout view; its zoom and ruler there count only then.
      if (r.size < 16) return kUnknownLost;
      return GetU16(d + 14) & 0x01 ? kViewLost : nullptr;
    case biff::kCompat12:
      if (r.size < 16) return kUnknownLost;
      return GetU32(d + 12) != 0 ? kCompatibilityCheckLost : nullptr;
    case biff::kTableStyles:
      // Tables, pivot tables and styles of their own are refused themselves; what
      // is left is which style a new one takes.
      if (r.size < 20) return kUnknownLost;
      return DefaultTableStyles(d + 20, r.size - 20, GetU16(d + 16), GetU16(d + 18)) ? nullptr : kTableStylesLost;
    case biff::kStyleExt:
      // A built-in style as the program has it: its look lies in its style format,
      // which the cells showing it judge.
      if (r.size < 13) return kUnknownLost;
      return (d[12] & 0x05) == 0x01 ? nullptr : kStylesLost;
    case biff::kTheme:
      // 124226: the program's built-in theme, stored as no more than that number.
      if (r.size < 16) return kUnknownLost;
      return GetU32(d + 12) == 124226 ? nullptr : kThemeLost;
    case biff::kHeaderFooter: {
      // The default: no headers or footers of first or even pages; headers scaled with
      // the sheet and aligned with its margins.
      if (r.size < 38) return kUnknownLost;
      const bool texts = GetU32(d + 30) != 0 || GetU32(d + 34) != 0;
      return texts || (GetU16(d + 28) & 0x0F) != 0x0C ? kHeadersLost : nullptr;
    }
    case biff::kXfExt:
      return r.size < 20 ? kUnknownLost : nullptr;
    default:
      return nullptr;
  }
}

// Notes what a whole save would lose with a record, by its type and, where
// defaults lose nothing, by what it holds. Cells, rows and formats are the
// parsers' to judge.
Fate Judge(const Records& records, size_t index, Losses& losses) {
  const Record r = records[index];
  const KnownRecord* known = Known(r.type);
  if (!known) {
    losses.Note(kUnknownLost);
    return Fate::Lost;
  }
  if (known->fate == Fate::Lost) {
    if (!(known->harmlessWord && r.size >= 2 && GetU16(r.data) == *known->harmlessWord)) losses.Note(known->reason);
    return Fate::Lost;
  }
  const uint8_t* d = r.data;
  switch (r.type) {
    case biff::kWindow1:
      // Hidden, or without scroll bars or sheet tabs; position and size change nothing.
      if (r.size >= 10 && (GetU16(d + 8) & 0x39) != 0x38) losses.Note(kViewLost);
      break;
    case biff::kWindow2:
      // Beyond which sheet is selected and where it is scrolled to: frozen
      // panes; formulas shown, gridlines, headings or zeros hidden, a grid
      // colour, right to left, page break preview; the normal view's zoom.
      if (r.size >= 2) {
        const uint16_t flags = GetU16(d);
        if (flags & 0x0108) losses.Note(kPanesLost);
        if ((flags & 0x0877) != 0x0036) losses.Note(kViewLost);
      }
      if (r.size >= 14 && GetU16(d + 12) != 0 && GetU16(d + 12) != 100) losses.Note(kViewLost);
      break;
    case biff::kScl:
      if (r.size >= 4 && GetU16(d) != GetU16(d + 2)) losses.Note(kViewLost);
      break;
    case biff::kStyle:
      if (r.size >= 2 && !(GetU16(d) & 0x8000)) losses.Note(kStylesLost);  // not a built-in one
      break;
    case biff::kSheetExt:
      // Its colour: 0x7F is none.
      if (r.size < 20) losses.Note(kUnknownLost);
      else if ((d[16] & 0x7F) != 0x7F) losses.Note(kTabColoursLost);
      break;
    case biff::kColInfo:
      losses.Note(kWidthsLost);
      if (r.size >= 10 && (GetU16(d + 8) & 0x1700)) losses.Note(kOutlineLost);  // outline level, collapsed
      break;
    case biff::kMsoDrawingGroup:
    case biff::kMsoDrawing:
      if (DrawsAnything(Joined(records, index))) losses.Note(kDrawingsLost);
      break;
    default:
      if (const char* reason = Settings(r)) losses.Note(reason);
      break;
  }
  return known->fate;
}

// Tells which cell formats (XF records) show a cell as a whole save does: in
// the font it writes, regular in the automatic colour, General, aligned as by
// default, without borders or fill. Formats are judged by what they show, not by
// their number: other programs order their fonts and formats in their own ways.
// A whole save writes the workbook's first font (its default, which its column
// widths are measured in) as it was when that one is a regular face in the
// automatic colour or black (Arial 10 of the program's versions before 2007,
// Calibri 11 of those after), and Arial 10 otherwise.
class CellFormats {
 public:
  void Take(const Record& r) {
    if (r.type == biff::kFont) {
      if (defaultFonts_.empty() && Keepable(r)) keptFont_.assign(r.data, r.data + r.size);
      defaultFonts_.push_back(keptFont_.empty() ? ShowsAs(r, kArial10, sizeof kArial10)
                                                : ShowsAs(r, keptFont_.data(), keptFont_.size()));
    } else if (r.type == biff::kFormat && r.size >= 2) {
      SegmentCursor c = SegmentCursor::Single(r.data + 2, r.size - 2);
      if (ReadCellString(c) == u"General") generalFormats_.insert(GetU16(r.data));
    } else if (r.type == biff::kXf) {
      xfs_.push_back(r);
    } else if (r.type == biff::kXfExt && r.size >= 20) {
      extensions_.push_back(r);
    }
  }

  // Once every font and format of the globals is known. A cell format takes
  // what it does not set itself from its style, so both must be plain.
  void Judge() {
    std::vector<bool> general, plain, extended(xfs_.size());
    for (const Record& extension : extensions_) {
      const uint16_t xf = GetU16(extension.data + 14);
      if (xf < xfs_.size() && ExtensionShows(extension)) extended[xf] = true;
    }
    for (size_t k = 0; k < xfs_.size(); ++k) {
      const Record& xf = xfs_[k];
      general.push_back(xf.size >= 4 && generalFormats_.count(GetU16(xf.data + 2)) > 0);
      plain.push_back(xf.size >= 20 && LooksPlain(xf.data) && !extended[k]);
    }
    for (size_t k = 0; k < xfs_.size(); ++k) {
      const size_t style = xfs_[k].size >= 6 ? GetU16(xfs_[k].data + 4) >> 4 : xfs_.size();
      generalXfs_.push_back(general[k] && (style >= xfs_.size() || general[style]));
      plainXfs_.push_back(plain[k] && (style >= xfs_.size() || plain[style]));
    }
  }

  // Why a cell of this format would look different after a whole save;
  // nothing when it would not. Numbers show their number format; other
  // cells keep it for what is typed into them.
  const char* LostBy(uint16_t xf, bool number) const {
    if (xf >= generalXfs_.size()) return nullptr;
    if (!generalXfs_[xf]) return number ? kFormattedNumbers : kFormatsLost;
    return plainXfs_[xf] ? nullptr : kFormatsLost;
  }

  // The body of the font record a whole save writes as it was; empty for Arial 10.
  const std::vector<uint8_t>& KeptFont() const { return keptFont_; }

 private:
  // Arial 10 regular in the automatic colour, as this driver writes it.
  static constexpr uint8_t kArial10[] = {200, 0, 0, 0, 0xFF, 0x7F, 0x90, 0x01, 0, 0, 0,
                                         0,   0, 0, 5, 0, 'A',  'r',  'i',  'a', 'l'};

  static bool Keepable(const Record& r) {
    if (r.size < 16) return false;
    const uint8_t* d = r.data;
    const uint16_t colour = GetU16(d + 4);
    return (GetU16(d + 2) & 0xFF) == 0 && (colour == 0x7FFF || colour == 0x0008) && GetU16(d + 6) == 400 &&
           GetU16(d + 8) == 0 && d[10] == 0 && d[14] != 0;
  }

  // Whether the font record shows text as the other one does: height, the style bits
  // (italic, strike-out, outline, ...), colour, weight, super- or subscript, underline
  // and name; family and character set change nothing shown.
  static bool ShowsAs(const Record& r, const uint8_t* other, size_t otherSize) {
    if (r.size < 16) return false;
    const uint8_t* d = r.data;
    if (GetU16(d) != GetU16(other) || (GetU16(d + 2) & 0xFF) != (GetU16(other + 2) & 0xFF) ||
        std::memcmp(d + 4, other + 4, 7) != 0)
      return false;
    auto name = [](const uint8_t* font, size_t size) {
      SegmentCursor c = SegmentCursor::Single(font + 14, size - 14);
      const uint8_t count = c.U8();
      const uint8_t flags = c.U8();
      return c.Chars(count, flags & 1);
    };
    try {
      return name(d, r.size) == name(other, otherSize);
    } catch (const XlsError&) {
      return false;  // a name cut short
    }
  }

  // Whether the extension of a cell format shows something its format alone does not:
  // colours of fills and borders show only with a fill or border, which a plain format
  // has none of; the text colour only when it is not the automatic one or the theme's
  // first text colour (black in the built-in theme; another theme is judged itself); a
  // font's link to the theme's fonts changes nothing the font record does not name.
  static bool ExtensionShows(const Record& r) {
    enum : uint16_t {
      kFill = 4, kBackground = 5, kTopBorder = 7, kDiagonalBorder = 11, kText = 13, kFontScheme = 14, kIndent = 15
    };
    const uint8_t* d = r.data;
    size_t pos = 20;
    for (uint16_t k = 0, count = GetU16(d + 18); k < count; ++k) {
      if (r.size - pos < 4) return true;
      const uint16_t type = GetU16(d + pos), size = GetU16(d + pos + 2);
      if (size < 4 || size > r.size - pos) return true;
      const uint8_t* data = d + pos + 4;
      if (type == kText) {
        if (size < 12) return true;
        const uint16_t kind = GetU16(data), tint = GetU16(data + 2);
        const uint32_t value = GetU32(data + 4);
        if (kind != 0 && !(kind == 3 && value == 1 && tint == 0)) return true;
      } else if (type == kIndent) {
        if (size < 6 || GetU16(data) != 0) return true;
      } else if (type != kFill && type != kBackground && (type < kTopBorder || type > kDiagonalBorder) &&
                 type != kFontScheme) {
        return true;  // a gradient fill, or what this driver does not know
      }
      pos += size;
    }
    return false;
  }

  bool LooksPlain(const uint8_t* xf) const {
    // The font number skips 4, which the format never uses.
    const uint16_t font = GetU16(xf);
    const size_t fontRecord = font < 4 ? font : font - size_t{1};
    if (font == 4 || fontRecord >= defaultFonts_.size() || !defaultFonts_[fontRecord]) return false;
    // General alignment at the bottom without wrapping, rotation, indent,
    // shrinking or reading order.
    if (xf[6] != 0x20 || xf[7] != 0 || (xf[8] & 0xDF) != 0) return false;
    // No border lines; a diagonal shows only with a line style; no fill pattern.
    const uint32_t borders = GetU32(xf + 10), more = GetU32(xf + 14);
    const bool diagonal = (borders >> 30) != 0 && ((more >> 21) & 0x0F) != 0;
    return (borders & 0xFFFF) == 0 && !diagonal && (more >> 26) == 0;
  }

  std::vector<bool> defaultFonts_;  // each font: whether it shows as the one a whole save writes
  std::vector<uint8_t> keptFont_;
  std::set<uint16_t> generalFormats_ = {0};
  std::vector<Record> xfs_, extensions_;
  std::vector<bool> generalXfs_, plainXfs_;
};

// Every cell showing a shared string holds a copy of its text, so a few bytes
// of the file can stand for a long text many times over. Beyond the stream's
// own size, cells may repeat 2^26 characters (128 MB): a text of 1,024
// characters in each of a sheet's 65,536 rows, and what a 32-bit program can
// hold beside the file it reads. A workbook past that is refused before any
// text is copied.
constexpr uint64_t kRepeatedTextAllowance = uint64_t{1} << 26;

std::string Grouped(uint64_t n) {
  std::string digits = std::to_string(n);
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

void CheckSharedTexts(const Records& records, size_t first, const SharedStrings& strings,
                      size_t streamSize) {
  uint64_t characters = 0;
  for (size_t k = first; k < records.size(); ++k) {
    const Record r = records[k];
    if (r.type == biff::kLabelSst && r.size >= 10) {
      const uint32_t index = GetU32(r.data + 6);
      if (index < strings.size()) characters += strings[index].length;
    }
  }
  const uint64_t budget = streamSize + kRepeatedTextAllowance;
  if (characters > budget)
    throw XlsError(kStateCannotOpen, "The workbook cannot be read: its cells repeat shared texts to " +
                                         Grouped(characters) + " characters, more than the " + Grouped(budget) +
                                         " this driver holds for a workbook of its size.");
}

// A sheet holds a slot for each row down to its last cell, so a few bytes of the
// file can stand for a sheet's 65,536 rows many times over. Beside one row for
// each 12 bytes of the stream (the shortest cell record), the sheets may reach
// down to 2^20 rows in all (16 sheets of 65,536 rows, 12 MB of slots in the
// 32-bit program). A workbook past that is refused before any row is held.
constexpr uint64_t kRowAllowance = uint64_t{1} << 20;
constexpr uint64_t kBytesPerRow = 12;

void CheckRows(uint64_t rows, size_t streamSize) {
  const uint64_t budget = streamSize / kBytesPerRow + kRowAllowance;
  if (rows > budget)
    throw XlsError(kStateCannotOpen, "The workbook cannot be read: its sheets reach down to " + Grouped(rows) +
                                         " rows in all, more than the " + Grouped(budget) +
                                         " this driver holds for a workbook of its size.");
}

// The row of a record that holds a cell value; nothing for other records.
std::optional<uint16_t> CellRow(const Record& r) {
  switch (r.type) {
    case biff::kLabelSst:
    case biff::kLabel:
    case biff::kRString:
    case biff::kNumber:
    case biff::kRk:
    case biff::kMulRk:
    case biff::kBoolErr:
    case biff::kFormula:
      if (r.size >= 2) return static_cast<uint16_t>(GetU16(r.data));
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

struct SheetEntry {
  uint32_t offset = 0;
  bool worksheet = false;
  bool used = false;
  std::u16string name;
};

// A sheet's records after the workbook's: from its BOF to its EOF, both counted.
struct Substream {
  size_t first = 0, last = 0;
  size_t entry = 0;   // its sheet entry, or the count of entries when none is left for it
  uint32_t rows = 0;  // down to its last cell
};

std::string NameOf(const std::vector<SheetEntry>& entries, size_t entry) {
  return entry < entries.size() ? "sheet '" + textcodec::Utf8::FromUtf16(entries[entry].name) + "'" : "a sheet";
}

// Finds each sheet's records and the entry that names them: the entry of the same
// position, or else the next one left in order. A sheet's records that stop before
// their EOF, or two entries of one position, are damage.
std::vector<Substream> FindSubstreams(const Records& records, size_t first, std::vector<SheetEntry>& entries) {
  std::map<uint32_t, size_t> entryAt;
  std::set<uint32_t> shared;
  for (size_t k = entries.size(); k-- > 0;)
    if (!entryAt.emplace(entries[k].offset, k).second) shared.insert(entries[k].offset);
  std::vector<Substream> substreams;
  size_t nextInOrder = 0;
  for (size_t i = first; i < records.size(); ++i) {
    const Record bof = records[i];
    if (bof.type != biff::kBof) continue;
    Substream s;
    s.first = i;
    s.entry = entries.size();
    if (auto it = entryAt.find(static_cast<uint32_t>(bof.offset)); it != entryAt.end()) {
      if (shared.count(it->first)) {
        std::vector<std::string> names;
        for (size_t k = 0; k < entries.size(); ++k)
          if (entries[k].offset == it->first) names.push_back(NameOf(entries, k));
        Damaged("its " + names[0] + " and " + names[1] + " name the same records");
      }
      if (!entries[it->second].used) s.entry = it->second;
    }
    while (s.entry == entries.size() && nextInOrder < entries.size())
      if (!entries[nextInOrder++].used) s.entry = nextInOrder - 1;
    if (s.entry < entries.size()) entries[s.entry].used = true;
    int depth = 1;
    for (++i; i < records.size() && depth > 0; ++i) {
      const Record r = records[i];
      if (r.type == biff::kBof) ++depth;
      else if (r.type == biff::kEof) --depth;
      else if (const std::optional<uint16_t> row = CellRow(r); row && depth == 1)
        s.rows = std::max<uint32_t>(s.rows, *row + 1u);
    }
    if (depth > 0) Damaged("the records of its " + NameOf(entries, s.entry) + " stop before their end");
    s.last = --i;
    substreams.push_back(s);
  }
  return substreams;
}

class WorksheetParser {
 public:
  WorksheetParser(Sheet& sheet, const SharedStrings& strings, const CellFormats& formats, Losses& losses)
      : sheet_(sheet), strings_(strings), formats_(formats), losses_(losses) {}

  void Take(const Records& records, size_t index) {
    const Record r = records[index];
    const uint8_t* d = r.data;
    if (r.type != biff::kString) pendingFormula_ = false;
    // Page setup goes back as it was, with the CONTINUE records of its printer settings.
    const Fate fate = Judge(records, index, losses_);
    carrying_ = fate == Fate::Carried || (carrying_ && r.type == biff::kContinue);
    if (carrying_) sheet_.AddPageSetup(r.data - 4, r.size + 4);
    switch (r.type) {
      case biff::kLabelSst: {
        if (r.size < 10) Damaged("a cell record is too short");
        if (GetU32(d + 6) >= strings_.size()) Damaged("a cell refers to a missing shared string");
        const SharedString& s = strings_[GetU32(d + 6)];
        if (s.rich) CannotRewrite(kFormatsLost);
        if (s.phonetic) CannotRewrite(kPhoneticLost);
        Shown(GetU16(d + 4));
        Text(GetU16(d), GetU16(d + 2), strings_.Text(s));
        break;
      }
      case biff::kLabel:
      case biff::kRString: {
        if (r.size < 8) Damaged("a cell record is too short");
        Shown(GetU16(d + 4));
        SegmentCursor c = SegmentCursor::Single(d + 6, r.size - 6);
        Text(GetU16(d), GetU16(d + 2), ReadCellString(c));
        break;
      }
      // Empty cells keep only their format.
      case biff::kBlank:
        if (r.size >= 6) Shown(GetU16(d + 4));
        break;
      case biff::kMulBlank:
        for (size_t at = 4; at + 4 <= r.size; at += 2) Shown(GetU16(d + at));
        break;
      case biff::kRow:
        if (r.size >= 16) {
          const uint32_t flags = GetU32(d + 12);
          if (flags & 0x60) CannotRewrite(kRowsLost);  // hidden, or a height of its own
          if (flags & 0x17) CannotRewrite(kOutlineLost);  // an outline level, collapsed
          if (flags & 0x80) Shown(static_cast<uint16_t>((flags >> 16) & 0x0FFF));  // a format for the whole row
        }
        break;
      case biff::kNumber:
        if (r.size < 14) Damaged("a cell record is too short");
        Number(GetU16(d), GetU16(d + 2), GetU16(d + 4), GetF64(d + 6));
        break;
      case biff::kRk:
        if (r.size < 10) Damaged("a cell record is too short");
        Number(GetU16(d), GetU16(d + 2), GetU16(d + 4), DecodeRk(GetU32(d + 6)));
        break;
      case biff::kMulRk: {
        if (r.size < 6) Damaged("a cell record is too short");
        const uint16_t row = GetU16(d), first = GetU16(d + 2);
        for (size_t i = 0; 4 + i * 6 + 6 <= r.size - 2; ++i)
          Number(row, static_cast<uint32_t>(first + i), GetU16(d + 4 + i * 6), DecodeRk(GetU32(d + 4 + i * 6 + 2)));
        break;
      }
      case biff::kBoolErr:
        if (r.size < 8) Damaged("a cell record is too short");
        Shown(GetU16(d + 4));
        if (d[7])
          Error(GetU16(d), GetU16(d + 2), d[6]);
        else
          Value(GetU16(d), GetU16(d + 2), Cell::Type::Boolean, d[6] ? 1 : 0);
        break;
      case biff::kFormula:
        if (r.size < 20) Damaged("a cell record is too short");
        CannotRewrite(kFormulasLost);
        if (GetU16(d + 12) != 0xFFFF) {
          Number(GetU16(d), GetU16(d + 2), GetU16(d + 4), GetF64(d + 6));
        } else if (d[6] == 0) {
          pendingFormula_ = true;
          pendingRow_ = GetU16(d);
          pendingColumn_ = GetU16(d + 2);
        } else if (d[6] == 1) {
          Value(GetU16(d), GetU16(d + 2), Cell::Type::Boolean, d[8] ? 1 : 0);
        } else if (d[6] == 2) {
          Error(GetU16(d), GetU16(d + 2), d[8]);
        }
        break;
      case biff::kString:
        if (pendingFormula_) {
          SegmentCursor c(records, index);
          Text(pendingRow_, pendingColumn_, ReadCellString(c));
          pendingFormula_ = false;
        }
        break;
      default:
        break;
    }
  }

 private:
  void Text(uint32_t row, uint32_t column, std::u16string_view text) {
    if (column >= Sheet::kMaxColumns) return;
    Cell cell;
    cell.column = static_cast<uint16_t>(column);
    cell.text = text;
    sheet_.SetCell(row, std::move(cell));
  }
  // A number shown through a number format (a date, a currency) would come
  // back plain after a rewrite.
  void Number(uint32_t row, uint32_t column, uint16_t xf, double value) {
    Shown(xf, true);
    Value(row, column, Cell::Type::Number, value);
  }
  void Shown(uint16_t xf, bool number = false) {
    if (const char* reason = formats_.LostBy(xf, number)) CannotRewrite(reason);
  }
  void CannotRewrite(const char* reason) { losses_.Note(reason); }
  void Value(uint32_t row, uint32_t column, Cell::Type type, double value) {
    if (column >= Sheet::kMaxColumns) return;
    Cell cell;
    cell.column = static_cast<uint16_t>(column);
    cell.type = type;
    cell.number = value;
    sheet_.SetCell(row, std::move(cell));
  }
  void Error(uint32_t row, uint32_t column, uint8_t code) {
    if (column >= Sheet::kMaxColumns) return;
    Cell cell;
    cell.column = static_cast<uint16_t>(column);
    cell.type = Cell::Type::Error;
    cell.number = code;
    cell.text = ErrorText(code);
    sheet_.SetCell(row, std::move(cell));
  }

  Sheet& sheet_;
  const SharedStrings& strings_;
  const CellFormats& formats_;
  Losses& losses_;
  bool carrying_ = false;
  bool pendingFormula_ = false;
  uint32_t pendingRow_ = 0, pendingColumn_ = 0;
};

}  // namespace

Workbook BiffReader::Read(const std::vector<uint8_t>& stream) {
  const Records records(stream);
  if (records.empty() || records[0].type != biff::kBof || records[0].size < 4 ||
      GetU16(records[0].data) != biff::kBiff8 || GetU16(records[0].data + 2) != biff::kGlobalsSubstream)
    throw XlsError(kStateCannotOpen, "The file is not an Excel 97-2003 workbook (it was saved in an older Excel format).");

  Workbook book;
  Losses losses(&book), none(nullptr);
  std::vector<SheetEntry> entries;
  SharedStrings strings;
  CellFormats formats;
  size_t i = 1;
  for (; i < records.size() && records[i].type != biff::kEof; ++i) {
    const Record r = records[i];
    if (r.type == biff::kFilePass)
      throw XlsError(kStateCannotOpen, "The workbook is protected by a password; the driver cannot read it.");
    // Page setup belongs to a worksheet; the globals keep none.
    if (Judge(records, i, losses) == Fate::Carried) losses.Note(kUnknownLost);
    formats.Take(r);
    if (r.type == biff::kBoundSheet) {
      if (r.size < 8) Damaged("a sheet entry is too short");
      SheetEntry e;
      e.offset = GetU32(r.data);
      e.worksheet = r.data[5] == 0;
      SegmentCursor c = SegmentCursor::Single(r.data + 6, r.size - 6);
      const uint8_t count = c.U8();
      const uint8_t flags = c.U8();
      e.name = c.Chars(count, flags & 1);
      if (!e.worksheet) losses.Note(kOtherSheetsLost);
      if (r.data[4] & 0x03) losses.Note(kHiddenSheetsLost);
      entries.push_back(std::move(e));
    } else if (r.type == biff::kSst) {
      strings.Read(records, i);
    }
  }
  if (i == records.size()) Damaged("its workbook records stop before their end");
  formats.Judge();
  book.defaultFont = formats.KeptFont();

  // Damage first, then what the sheets would take, then their cells.
  const std::vector<Substream> substreams = FindSubstreams(records, i + 1, entries);
  CheckSharedTexts(records, i, strings, stream.size());
  uint64_t rows = 0;
  for (const Substream& s : substreams) rows += s.rows;
  CheckRows(rows, stream.size());

  std::vector<int> sheetOfEntry(entries.size(), -1);
  for (size_t k = 0; k < entries.size(); ++k) {
    if (!entries[k].worksheet) continue;
    sheetOfEntry[k] = static_cast<int>(book.sheets.size());
    book.sheets.emplace_back(entries[k].name);
  }
  for (const Substream& s : substreams) {
    const int sheet = s.entry < entries.size() ? sheetOfEntry[s.entry] : -1;
    Sheet skipped(u"");
    WorksheetParser parser(sheet >= 0 ? book.sheets[sheet] : skipped, strings, formats, sheet >= 0 ? losses : none);
    int depth = 1;
    for (size_t k = s.first + 1; k < s.last; ++k) {
      const uint16_t type = records[k].type;
      if (type == biff::kBof) ++depth;
      else if (type == biff::kEof) --depth;
      else if (depth == 1) parser.Take(records, k);
    }
  }
  return book;
}

std::optional<SheetLayout> BiffReader::LastSheetLayout(const std::vector<uint8_t>& stream) {
  size_t pos = 0;
  uint16_t type = 0;
  size_t size = 0;
  auto next = [&] {
    if (pos + 4 > stream.size()) return false;
    type = static_cast<uint16_t>(GetU16(stream.data() + pos));
    size = GetU16(stream.data() + pos + 2);
    return pos + 4 + size <= stream.size();
  };
  // The last worksheet entry must name the last substream.
  size_t last = 0;
  bool worksheet = false;
  for (; next() && type != biff::kEof; pos += 4 + size)
    if (type == biff::kBoundSheet && size >= 8) {
      const size_t offset = GetU32(stream.data() + pos + 4);
      if (offset <= last) return std::nullopt;
      last = offset;
      worksheet = stream[pos + 4 + 5] == 0;
    }
  if (!worksheet) return std::nullopt;
  SheetLayout layout;
  pos = last;
  if (!next() || type != biff::kBof) return std::nullopt;
  // The sheet's page setup, which BiffWriter writes back before its cells.
  for (pos += 4 + size; next() && type != biff::kDimensions; pos += 4 + size) {
    const KnownRecord* known = Known(type);
    if (type != biff::kContinue && !(known && known->fate == Fate::Carried)) return std::nullopt;
  }
  if (!next() || type != biff::kDimensions || size != 14) return std::nullopt;
  layout.dimensions = pos;
  for (pos += 4 + size; next(); pos += 4 + size)
    if (type != biff::kLabelSst && type != biff::kLabel && type != biff::kNumber && type != biff::kBoolErr) break;
  layout.cellsEnd = pos;
  if (!next() || type != biff::kWindow2) return std::nullopt;
  pos += 4 + size;
  if (!next() || type != biff::kEof || size != 0) return std::nullopt;
  layout.end = pos + 4;
  if (std::any_of(stream.begin() + static_cast<std::ptrdiff_t>(layout.end), stream.end(), [](uint8_t b) { return b != 0; }))
    return std::nullopt;
  return layout;
}

}  // namespace xls
