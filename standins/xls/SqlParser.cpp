/*
 * Turns one SQL statement into a Statement. Lexer cuts the UTF-16 text into tokens that point into
 * it. Parser keeps one token ahead and goes by the leading keyword into SELECT, CREATE TABLE, DROP
 * TABLE or INSERT INTO, throwing XlsError with the syntax state on any error. ParseTableName
 * splits a table name at its last '$' into a sheet and an optional A1 range. An insert's names and
 * values stay views into the statement; only texts with a doubled delimiter are copied, into the
 * insert's own list.
 */
#include "SqlParser.h"

#include <algorithm>

#include "Sheet.h"
#include "Workbook.h"
#include "XlsError.h"
#include "textcodec/Utf16.h"
#include "textcodec/Utf8.h"

namespace xls {
namespace {

constexpr size_t kUsualColumns = 16;

[[noreturn]] void SyntaxError(const std::string& what) { throw XlsError(kStateSyntax, "Syntax error: " + what + "."); }

// A token's text lies in the statement; a quoted one's delimiter may stand in it twice.
struct Token {
  enum class Kind { Word, Name, Text, Number, Symbol, End } kind = Kind::End;
  std::u16string_view text;  // inside the delimiters
  char16_t doubled = 0;      // the delimiter, where the text holds it written twice
};

// 0xA0, the no-break space, counts as white space as well.
bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xA0; }
// Letters, digits, '_', '$', ':' and any non-ASCII unit form a word, so an unbracketed
// Sheet1$A1:B2 lexes as one word.
bool IsWordChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
         c == u'$' || c == u':' || c > 0x7F;
}
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The text itself: each delimiter written twice stands for one.
std::u16string Unquoted(const Token& t) {
  if (!t.doubled) return std::u16string(t.text);
  std::u16string out;
  out.reserve(t.text.size());
  // Keeps the first unit of each doubled pair and skips the second, e.g. it''s becomes it's.
  for (size_t i = 0; i < t.text.size(); ++i) {
    out += t.text[i];
    if (t.text[i] == t.doubled) ++i;
  }
  return out;
}

std::string Quoted(const Token& t) {
  if (t.kind == Token::Kind::End) return "the end of the statement";
  // Only the first 40 UTF-16 units of the unquoted text appear in a message.
  return "'" + textcodec::Utf8::FromUtf16(Unquoted(t).substr(0, 40)) + "'";
}

class Lexer {
 public:
  explicit Lexer(std::u16string_view sql) : sql_(sql) {}

  Token Next() {
    while (pos_ < sql_.size() && IsSpace(sql_[pos_])) ++pos_;
    Token t;
    if (pos_ >= sql_.size()) return t;
    const char16_t c = sql_[pos_];
    if (c == u'\'') {
      t.kind = Token::Kind::Text;
      Delimited(t, u'\'', "a text value is not closed with a quote");
    } else if (c == u'[') {
      t.kind = Token::Kind::Name;
      Delimited(t, u']', "a name in brackets is not closed with ']'");
    } else if (c == u'`' || c == u'"') {
      t.kind = Token::Kind::Name;
      Delimited(t, c, "a quoted name is not closed");
    } else if (IsDigit(c) || ((c == u'-' || c == u'+' || c == u'.') && pos_ + 1 < sql_.size() && (IsDigit(sql_[pos_ + 1]) || sql_[pos_ + 1] == u'.'))) {
      t.kind = Token::Kind::Number;
      const size_t start = pos_++;
      // Digits, points and exponent letters run on freely, and a sign only right after e or E; the
      // form is not checked further, e.g. 1.2.3 is one number token.
      while (pos_ < sql_.size() && (IsDigit(sql_[pos_]) || sql_[pos_] == u'.' || sql_[pos_] == u'e' || sql_[pos_] == u'E' ||
                                    ((sql_[pos_] == u'-' || sql_[pos_] == u'+') && (sql_[pos_ - 1] == u'e' || sql_[pos_ - 1] == u'E'))))
        ++pos_;
      t.text = sql_.substr(start, pos_ - start);
    } else if (IsWordChar(c)) {
      t.kind = Token::Kind::Word;
      const size_t start = pos_;
      while (pos_ < sql_.size() && IsWordChar(sql_[pos_])) ++pos_;
      t.text = sql_.substr(start, pos_ - start);
    } else {
      // Anything else is a one-unit symbol, such as ( , ; or *.
      t.kind = Token::Kind::Symbol;
      t.text = sql_.substr(pos_++, 1);
    }
    return t;
  }

 private:
  // The text up to the closing delimiter, where the delimiter written twice stands for
  // itself. Left in the statement, not copied: most values hold no quote to take out.
  void Delimited(Token& t, char16_t close, const char* unclosed) {
    const size_t start = ++pos_;
    for (;;) {
      // Each pass finds the next delimiter. One that is followed at once by a second is a doubled
      // delimiter, so the search goes on past both.
      const size_t end = textcodec::Utf16::Find(sql_, close, pos_);
      if (end == std::u16string_view::npos) SyntaxError(unclosed);
      pos_ = end + 1;
      if (pos_ >= sql_.size() || sql_[pos_] != close) {
        t.text = sql_.substr(start, end - start);
        return;
      }
      t.doubled = close;
      ++pos_;
    }
  }

  std::u16string_view sql_;
  size_t pos_ = 0;
};

class Parser {
 public:
  // Reads the first token at once, so token_ always holds the token to examine next.
  explicit Parser(std::u16string_view sql) : lexer_(sql) { Advance(); }

  xls::Statement ParseStatement() {
    if (Keyword(u"SELECT")) return Select();
    if (Keyword(u"CREATE")) {
      ExpectKeyword(u"TABLE");
      return Create();
    }
    if (Keyword(u"DROP")) {
      ExpectKeyword(u"TABLE");
      DropTableStatement s{Table()};
      Finish();
      return s;
    }
    if (Keyword(u"INSERT")) {
      ExpectKeyword(u"INTO");
      return Insert();
    }
    SyntaxError("unknown statement " + Quoted(token_) + "; the driver executes SELECT, CREATE TABLE, DROP TABLE and INSERT INTO");
  }

 private:
  void Advance() { token_ = lexer_.Next(); }
  // A symbol is one unit long, so its first unit is all of it.
  bool IsSymbol(char16_t c) const { return token_.kind == Token::Kind::Symbol && token_.text[0] == c; }
  // Words compare without ASCII case through SameName, so select matches SELECT. Only a match
  // consumes the token.
  bool Keyword(std::u16string_view word) {
    if (token_.kind != Token::Kind::Word || !SameName(token_.text, word)) return false;
    Advance();
    return true;
  }
  void ExpectKeyword(std::u16string_view word) {
    if (!Keyword(word)) SyntaxError(textcodec::Utf8::FromUtf16(word) + " expected before " + Quoted(token_));
  }
  void ExpectSymbol(char16_t c) {
    if (!IsSymbol(c)) SyntaxError(std::string("'") + static_cast<char>(c) + "' expected before " + Quoted(token_));
    Advance();
  }
  // One trailing ';' is allowed; anything after the statement is an error.
  void Finish() {
    if (IsSymbol(u';')) Advance();
    if (token_.kind != Token::Kind::End) SyntaxError("unexpected " + Quoted(token_) + " after the statement");
  }
  // Either a bare word or a delimited name will do; a quoted text value is not a name.
  void ExpectName() const {
    if (token_.kind != Token::Kind::Name && token_.kind != Token::Kind::Word)
      SyntaxError("a name expected before " + Quoted(token_));
  }
  std::u16string Name() {
    ExpectName();
    std::u16string name = Unquoted(token_);
    Advance();
    return name;
  }
  // The token's text where it lies in the statement, or un-doubled into the insert's own
  // texts.
  std::u16string_view Text(InsertStatement& s) {
    // A text with no doubled delimiter is returned as a view into the statement. A doubled one is
    // un-doubled into s.unquoted, whose forward_list nodes stay where they are as more are added,
    // so earlier views stay valid.
    if (!token_.doubled) return token_.text;
    return s.unquoted.emplace_front(Unquoted(token_));
  }
  std::u16string_view NameOf(InsertStatement& s) {
    ExpectName();
    const std::u16string_view name = Text(s);
    Advance();
    return name;
  }
  TableRef Table() { return SqlParser::ParseTableName(Name()); }

  SelectStatement Select() {
    SelectStatement s;
    if (IsSymbol(u'*')) {
      Advance();
    } else {
      // The comma is consumed inside the loop condition; the list ends at the first token after a
      // name that is not a comma.
      do s.columns.push_back(Name());
      while (IsSymbol(u',') && (Advance(), true));
    }
    ExpectKeyword(u"FROM");
    s.table = Table();
    Finish();
    return s;
  }

  CreateTableStatement Create() {
    CreateTableStatement s;
    s.table = Table();
    ExpectSymbol(u'(');
    do {
      s.columns.push_back(Name());
      // Any word serves as the type. It is read and dropped, as are the numbers and commas in
      // parentheses after it, e.g. VARCHAR(255) or DECIMAL(10,2).
      if (token_.kind != Token::Kind::Word) SyntaxError("a column type expected before " + Quoted(token_));
      Advance();
      if (IsSymbol(u'(')) {  // a length or precision, not needed for text cells
        Advance();
        while (token_.kind == Token::Kind::Number || IsSymbol(u',')) Advance();
        ExpectSymbol(u')');
      }
    } while (IsSymbol(u',') && (Advance(), true));
    ExpectSymbol(u')');
    Finish();
    return s;
  }

  InsertStatement Insert() {
    InsertStatement s;
    s.table = Table();
    if (IsSymbol(u'(')) {
      // One block for a usual list of columns, not one for each size on the way to it.
      s.columns.reserve(kUsualColumns);
      Advance();
      do s.columns.push_back(NameOf(s));
      while (IsSymbol(u',') && (Advance(), true));
      ExpectSymbol(u')');
    }
    ExpectKeyword(u"VALUES");
    ExpectSymbol(u'(');
    // Sized by the named columns, or by kUsualColumns when none are named.
    s.values.reserve(s.columns.empty() ? kUsualColumns : s.columns.size());
    do {
      // Numbers keep their text as written. NULL becomes an empty view, the same as an empty text.
      if (token_.kind == Token::Kind::Text || token_.kind == Token::Kind::Number)
        s.values.push_back(Text(s));
      else if (token_.kind == Token::Kind::Word && SameName(token_.text, u"NULL"))
        s.values.emplace_back();
      else
        SyntaxError("a value expected before " + Quoted(token_));
      Advance();
    } while (IsSymbol(u',') && (Advance(), true));
    ExpectSymbol(u')');
    Finish();
    return s;
  }

  Lexer lexer_;
  Token token_;
};

// "A1" into a 0-based row and column. The row may lie past the sheet's last.
bool ParseCell(std::u16string_view ref, uint32_t& row, uint16_t& column) {
  size_t i = 0;
  uint32_t col = 0;
  // At most three letters are read, case-folded, as base 26 with A=1, e.g. IV = 9*26+22 = 256, the
  // last column.
  while (i < ref.size() && i < 3) {
    char16_t c = ref[i];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    if (c < u'A' || c > u'Z') break;
    col = col * 26 + (c - u'A' + 1);
    ++i;
  }
  // Rejects no letters, a column past 256, no digits, or more than seven digits; the last rule
  // also keeps r inside uint32_t.
  if (i == 0 || col > Sheet::kMaxColumns || i == ref.size() || ref.size() - i > 7) return false;
  uint32_t r = 0;
  for (; i < ref.size(); ++i) {
    if (!IsDigit(ref[i])) return false;
    r = r * 10 + (ref[i] - u'0');
  }
  // There is no row 0 in A1 form; A1 becomes row 0, column 0.
  if (r == 0) return false;
  row = r - 1;
  column = static_cast<uint16_t>(col - 1);
  return true;
}

}  // namespace

Statement SqlParser::Parse(std::u16string_view sql) { return Parser(sql).ParseStatement(); }

TableRef SqlParser::ParseTableName(std::u16string_view name) {
  TableRef t;
  // The last '$' splits the sheet from the range, so a sheet name holding '$' still works, e.g.
  // a$b$A1:C3 gives sheet a$b and range A1:C3.
  const size_t dollar = name.rfind(u'$');
  std::u16string_view sheet = dollar == std::u16string_view::npos ? name : name.substr(0, dollar);
  // Single quotes around the sheet name are dropped, e.g. 'My Sheet'$ gives My Sheet.
  if (sheet.size() >= 2 && sheet.front() == u'\'' && sheet.back() == u'\'') sheet = sheet.substr(1, sheet.size() - 2);
  if (sheet.empty()) SyntaxError("a table name is empty");
  t.sheet = sheet;
  if (dollar == std::u16string_view::npos) return t;
  t.worksheetForm = true;
  const std::u16string_view range = name.substr(dollar + 1);
  // Sheet1$ with nothing after it names the whole worksheet.
  if (range.empty()) return t;
  const size_t colon = range.find(u':');
  CellRange r;
  const std::u16string_view first = range.substr(0, colon);
  // With no colon, one cell is both corners, e.g. Sheet1$B2 means B2:B2.
  const std::u16string_view last = colon == std::u16string_view::npos ? first : range.substr(colon + 1);
  // Only the first row must lie inside the sheet; a last row past it is cut to the sheet's end
  // below.
  if (!ParseCell(first, r.firstRow, r.firstColumn) || !ParseCell(last, r.lastRow, r.lastColumn) ||
      r.firstRow >= Sheet::kMaxRows || r.lastRow < r.firstRow || r.lastColumn < r.firstColumn)
    SyntaxError("the range '" + textcodec::Utf8::FromUtf16(range.substr(0, 40)) + "' is not a valid cell range");
  // A range that runs past the sheet's last row runs to it: a writer that names the rows
  // it has written so far in its inserts learns that the sheet is full, not that its
  // statement is wrong.
  r.lastRow = std::min(r.lastRow, Sheet::kMaxRows - 1);
  t.range = r;
  return t;
}

}  // namespace xls
