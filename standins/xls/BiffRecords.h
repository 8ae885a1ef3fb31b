/*
 * Each record begins with a 16-bit type from this list, then a 16-bit body length; the three
 * values at the end go inside a BOF body instead.
 */
#pragma once
// Record numbers of the BIFF8 workbook stream that the reader and writer use.
#include <cstdint>

namespace xls::biff {

inline constexpr uint16_t kFormula = 0x0006;
inline constexpr uint16_t kEof = 0x000A;
inline constexpr uint16_t kProtect = 0x0012;
inline constexpr uint16_t kPassword = 0x0013;
inline constexpr uint16_t kName = 0x0018;
inline constexpr uint16_t kWindowProtect = 0x0019;
inline constexpr uint16_t kNote = 0x001C;
inline constexpr uint16_t kFilePass = 0x002F;
inline constexpr uint16_t kFont = 0x0031;
// Carries on the previous record once its body reaches kMaxRecordData; the writer splits the
// shared-string table this way and starts each continued run of characters with a fresh option
// byte.
inline constexpr uint16_t kContinue = 0x003C;
inline constexpr uint16_t kWindow1 = 0x003D;
inline constexpr uint16_t kCodePage = 0x0042;
inline constexpr uint16_t kDefColWidth = 0x0055;
inline constexpr uint16_t kObj = 0x005D;
inline constexpr uint16_t kObjProtect = 0x0063;
inline constexpr uint16_t kColInfo = 0x007D;
inline constexpr uint16_t kImData = 0x007F;
inline constexpr uint16_t kBoundSheet = 0x0085;
inline constexpr uint16_t kStandardWidth = 0x0099;
inline constexpr uint16_t kMulRk = 0x00BD;
inline constexpr uint16_t kMulBlank = 0x00BE;
inline constexpr uint16_t kRString = 0x00D6;
inline constexpr uint16_t kScenProtect = 0x00DD;
inline constexpr uint16_t kXf = 0x00E0;
inline constexpr uint16_t kMergedCells = 0x00E5;
inline constexpr uint16_t kBitmap = 0x00E9;
inline constexpr uint16_t kMsoDrawingGroup = 0x00EB;
inline constexpr uint16_t kMsoDrawing = 0x00EC;
inline constexpr uint16_t kMsoDrawingSelection = 0x00ED;
// The body holds the count of text cells, then the count of unique texts, then the strings;
// LABELSST cells point into it by index.
inline constexpr uint16_t kSst = 0x00FC;
// Gives a stream position and in-record offset for every bucket-th SST string, where the bucket
// size is at least 8.
inline constexpr uint16_t kExtSst = 0x00FF;
inline constexpr uint16_t kLabelSst = 0x00FD;
inline constexpr uint16_t kProt4Rev = 0x01AF;
inline constexpr uint16_t kCondFmt = 0x01B0;
inline constexpr uint16_t kCf = 0x01B1;
inline constexpr uint16_t kDVal = 0x01B2;
inline constexpr uint16_t kTxo = 0x01B6;
inline constexpr uint16_t kHLink = 0x01B8;
inline constexpr uint16_t kProt4RevPass = 0x01BC;
inline constexpr uint16_t kDv = 0x01BE;
// SetDimensions writes the row count at byte 8 and the column count at byte 14, both counted from
// the start of the 4-byte header.
inline constexpr uint16_t kDimensions = 0x0200;
inline constexpr uint16_t kBlank = 0x0201;
inline constexpr uint16_t kNumber = 0x0203;
// Holds its text inline; the writer uses it only when appending cells without the shared-string
// table.
inline constexpr uint16_t kLabel = 0x0204;
inline constexpr uint16_t kBoolErr = 0x0205;
inline constexpr uint16_t kString = 0x0207;
inline constexpr uint16_t kRow = 0x0208;
inline constexpr uint16_t kDefaultRowHeight = 0x0225;
inline constexpr uint16_t kWindow2 = 0x023E;
inline constexpr uint16_t kRk = 0x027E;
inline constexpr uint16_t kStyle = 0x0293;
inline constexpr uint16_t kFormat = 0x041E;
inline constexpr uint16_t kHLinkTooltip = 0x0800;
inline constexpr uint16_t kBof = 0x0809;
inline constexpr uint16_t kCondFmt12 = 0x0879;
inline constexpr uint16_t kCf12 = 0x087A;

// The first word of each BOF body; the second word is one of the two substream kinds below.
inline constexpr uint16_t kBiff8 = 0x0600;
inline constexpr uint16_t kGlobalsSubstream = 0x0005;
inline constexpr uint16_t kWorksheetSubstream = 0x0010;
// Largest record body; longer data goes on in CONTINUE records.
inline constexpr uint16_t kMaxRecordData = 8224;

}  // namespace xls::biff
