/*
 * Supplies the helpers the workbook tests share: fresh output paths, raw file bytes, sheet texts,
 * and two outside checks. XlrdReadsAll writes each workbook's expected texts as JSON and sends one
 * tab-separated line to a single long-lived Python process, then takes its "ok" as success.
 * SoundContainer walks a compound file's header, index, table and chains, and records what each
 * 512-byte sector holds. DiskLog records every write, resize and flush the file seam reports, and
 * DiskOrder replays that log flush by flush. At each flush it compares the sectors' roles against
 * the last flushed state to judge whether a power cut could have lost data.
 */
#include "XlsTestSupport.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "ByteOrder.h"
#include "RowGroup.h"
#include "fileio/WriteSeam.h"
#include "textcodec/Utf8.h"

namespace xls::test {
namespace {

std::string Json(std::u16string_view text) {
  std::string out = "\"";
  for (char c : textcodec::Utf8::FromUtf16(text)) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", u);
      out += buffer;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// One Python process answers every check of the run: starting Python and importing the
// readers costs more than most checks.
class ReaderProcess {
 public:
  static ReaderProcess& Instance() {
    static ReaderProcess process;
    return process;
  }
  // The answer to one request line, or nothing when the process cannot answer.
  std::optional<std::string> Ask(const std::string& request) {
    // Both streams are null when the constructor failed, so every later request reports no answer.
    if (!to_ || !from_) return std::nullopt;
    if (std::fputs((request + "\n").c_str(), to_) < 0 || std::fflush(to_) != 0) return std::nullopt;
    std::string answer;
    // Reads up to the newline that ends the answer. If the process ended first, the stream hits
    // EOF and the request counts as unanswered, even if some text had arrived.
    for (int c; (c = std::fgetc(from_)) != EOF && c != '\n';) answer.push_back(static_cast<char>(c));
    if (std::ferror(from_) || std::feof(from_)) return std::nullopt;
    return answer;
  }

 private:
  ReaderProcess() {
    // A process that ended is told by its answer, not by a signal to this one.
    std::signal(SIGPIPE, SIG_IGN);
    // The child's stdin is in[0] and its stdout is out[1]; this side keeps in[1] to write and
    // out[0] to read.
    int in[2], out[2];
    if (pipe(in) != 0) return;
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // After the dup2 calls the child needs none of the pipe ends. Closing its copy of in[1] lets
    // it see EOF on stdin once this side closes its own.
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    const std::string script = SourceFile("xlrd_check.py").string();
    std::vector<char*> argv = {const_cast<char*>(XlrdPython().c_str()), const_cast<char*>(script.c_str()),
                               const_cast<char*>("--serve"), nullptr};
    const bool started = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The child's ends are closed here whether or not the spawn worked; after a failed spawn this
    // side's ends are closed too, and both streams stay null.
    close(in[0]);
    close(out[1]);
    if (!started) {
      close(in[1]);
      close(out[0]);
      return;
    }
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
  }
  ~ReaderProcess() {
    // The end of its input ends it.
    if (to_) std::fclose(to_);
    if (from_) std::fclose(from_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }

  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

class GroupPerCommitEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { GroupPerCommit(); }
};

// Registered during static initialization, so gtest runs SetUp and sets the one-group-per-commit
// limits before any test.
[[maybe_unused]] ::testing::Environment* const kGroupPerCommit =
    ::testing::AddGlobalTestEnvironment(new GroupPerCommitEnvironment);

}  // namespace

void GroupPerCommit() { RowGroup::SetLimits({0, RowGroup::Clock::duration::zero()}); }

std::filesystem::path OutputFile(const std::string& name) {
  // The folder is created on demand, and any file left at the path from an earlier run is removed.
  // The caller always gets a path with nothing at it.
  const std::filesystem::path dir = std::filesystem::path(ORBALIN_TEST_OUTPUT_DIR) / "xls";
  std::filesystem::create_directories(dir);
  const std::filesystem::path path = dir / name;
  std::filesystem::remove(path);
  return path;
}

std::filesystem::path SourceFile(const std::string& relative) {
  return std::filesystem::path(ORBALIN_TEST_SOURCE_DIR) / "tests" / "xls" / relative;
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  // Opening at the end makes tellg the file's size. When the file cannot be opened the vector is
  // empty, and the seek and read on the failed stream do nothing.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::vector<uint8_t> bytes(in ? static_cast<size_t>(in.tellg()) : 0);
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<SheetTexts> TextsOf(const Workbook& book) {
  std::vector<SheetTexts> sheets;
  for (const Sheet& sheet : book.sheets) {
    SheetTexts t{sheet.Name(), {}};
    for (uint32_t r = 0; r < sheet.RowCount(); ++r) {
      std::vector<std::u16string> row;
      for (const Cell& cell : sheet.RowAt(r)) {
        // Pads the row with empty texts up to the cell's column, so cells at columns 0 and 3 give
        // {a, "", "", d}. This relies on the cells coming in rising column order.
        row.resize(cell.column);
        row.push_back(cell.DisplayText());
      }
      t.rows.push_back(std::move(row));
    }
    sheets.push_back(std::move(t));
  }
  return sheets;
}

namespace {

// What a sector of a compound file holds: a place in one of the file's parts.
struct SectorRole {
  enum class Part : uint8_t { Unused, Table, Index, Directory, SmallTable, Stream };
  Part part = Part::Unused;
  // Only Stream roles set this; for them it is the directory slot, which is the directory sector
  // times 4 plus the entry within it.
  uint32_t entry = 0;     // a stream's: its place in the directory
  uint32_t position = 0;  // its place in its part
  bool operator==(const SectorRole&) const = default;
};

std::string Described(const SectorRole& role) {
  switch (role.part) {
    case SectorRole::Part::Unused: return "unused";
    case SectorRole::Part::Table: return "table sector " + std::to_string(role.position);
    case SectorRole::Part::Index: return "index sector " + std::to_string(role.position);
    case SectorRole::Part::Directory: return "directory sector " + std::to_string(role.position);
    case SectorRole::Part::SmallTable: return "small-sector table sector " + std::to_string(role.position);
    case SectorRole::Part::Stream:
      return "sector " + std::to_string(role.position) + " of stream " + std::to_string(role.entry);
  }
  return "?";
}

// Success when the container is sound (see ContainerIsSound); `roles`, when given, gets what
// each sector of the file holds, `entries` each sector's entry in the table.
::testing::AssertionResult SoundContainer(const std::vector<uint8_t>& bytes, std::vector<SectorRole>* roles,
                                          std::vector<uint32_t>* entries) {
  using Part = SectorRole::Part;
  // The header holds 109 index slots. Each index sector holds 127 slots plus a link to the next
  // one in its last four bytes.
  constexpr uint32_t kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kHeaderSlots = 109, kSlotsPerSector = 127;
  if (bytes.size() < 512) return ::testing::AssertionFailure() << "no header";
  // The first 512 bytes are the header, so sector k starts at (k+1)·512.
  const uint64_t sectors = bytes.size() / 512 - 1;
  const auto u32 = [&](uint64_t offset) { return GetU32(bytes.data() + offset); };
  const auto at = [](uint32_t sector) { return (uint64_t{sector} + 1) * 512; };
  const uint32_t count = u32(44), indexCount = u32(72);
  // The index sectors the table count needs beyond the header's slots, rounded up. For example,
  // 300 table sectors leave 191 over, and these need 2 index sectors.
  const uint32_t needed = count > kHeaderSlots ? (count - kHeaderSlots + kSlotsPerSector - 1) / kSlotsPerSector : 0;
  if (indexCount != needed)
    return ::testing::AssertionFailure() << indexCount << " index sectors for " << count << " table sectors";
  // Every slot: the header's 109, then those of each index sector.
  std::vector<uint32_t> table, index;
  // The first `count` slots overall must name sectors inside the file and become the table. Every
  // slot after them must hold kFree.
  const auto slots = [&](uint64_t offset, uint32_t n) -> ::testing::AssertionResult {
    for (uint32_t i = 0; i < n; ++i) {
      const uint32_t sector = u32(offset + 4 * i);
      if (table.size() < count) {
        if (sector >= sectors)
          return ::testing::AssertionFailure() << "table sector " << table.size() << " lies outside the file";
        table.push_back(sector);
      } else if (sector != kFree) {
        return ::testing::AssertionFailure() << "a slot lists a table sector past the count " << count;
      }
    }
    return ::testing::AssertionSuccess();
  };
  if (auto r = slots(76, kHeaderSlots); !r) return r;
  uint32_t next = u32(68);
  for (uint32_t i = 0; i < indexCount; ++i) {
    if (next >= sectors) return ::testing::AssertionFailure() << "index sector " << i << " lies outside the file";
    index.push_back(next);
    if (auto r = slots(at(next), kSlotsPerSector); !r) return r;
    next = u32(at(next) + 4 * kSlotsPerSector);
  }
  // With no index sectors the header's link is not checked. Otherwise the chain must end after the
  // counted sectors.
  if (indexCount > 0 && next != kEnd && next != kFree)
    return ::testing::AssertionFailure() << "the index's last sector links on to " << next;

  // No sector on two chains.
  std::vector<SectorRole> owner(sectors);
  std::string fault;
  // Claims are first-come. After the first fault every later claim fails, and that fault is the
  // one reported.
  const auto claim = [&](uint32_t sector, SectorRole role) {
    if (!fault.empty()) return false;
    if (sector >= sectors) fault = "a chain leaves the file at " + std::to_string(sector);
    else if (owner[sector].part != Part::Unused) fault = "sector " + std::to_string(sector) + " is reached twice";
    else owner[sector] = role;
    return fault.empty();
  };
  // Each table sector holds 128 four-byte links, so sector 300's next is at offset 4·44 in
  // table[2].
  const auto fat = [&](uint32_t sector) { return u32(at(table[sector / 128]) + 4 * (sector % 128)); };
  for (uint32_t i = 0; i < table.size(); ++i) claim(table[i], {Part::Table, 0, i});
  for (uint32_t i = 0; i < index.size(); ++i) claim(index[i], {Part::Index, 0, i});
  const auto walk = [&](uint32_t start, Part part, uint32_t entry) {
    std::vector<uint32_t> walked;
    for (uint32_t s = start; s != kEnd && s != kFree; ) {
      // Setting the fault here makes the claim just after it fail. That stops the walk before fat
      // reads past the table.
      if (s / 128 >= table.size()) fault = "a chain leaves the table at " + std::to_string(s);
      if (!claim(s, {part, entry, static_cast<uint32_t>(walked.size())})) break;
      walked.push_back(s);
      s = fat(s);
    }
    return walked;
  };
  const std::vector<uint32_t> directory = walk(u32(48), Part::Directory, 0);
  walk(u32(60), Part::SmallTable, 0);
  const uint32_t cutoff = u32(56);
  for (uint32_t d = 0; d < directory.size(); ++d)
    for (uint32_t e = 0; e < 4 && fault.empty(); ++e) {
      const uint64_t entry = at(directory[d]) + 128 * e;
      const uint8_t type = bytes[entry + 66];
      if (type == 5 || (type == 2 && u32(entry + 120) >= cutoff)) walk(u32(entry + 116), Part::Stream, d * 4 + e);
    }
  if (!fault.empty()) return ::testing::AssertionFailure() << fault;
  if (roles) *roles = std::move(owner);
  if (entries) {
    entries->assign(sectors, kFree);
    // Only sectors the table covers get their link; any others stay kFree.
    for (uint32_t s = 0; s < sectors && s / 128 < table.size(); ++s) (*entries)[s] = fat(s);
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult ContainerIsSound(const std::filesystem::path& file) {
  return SoundContainer(ReadBytes(file), nullptr, nullptr);
}

const std::string& XlrdPython() {
  static const std::string python = [] {
    for (const char* candidate : {"/usr/bin/python3", "python3"})
      if (std::system((std::string(candidate) + " -c 'import xlrd, olefile' >/dev/null 2>&1").c_str()) == 0)
        return std::string(candidate);
    // Empty when neither candidate can import both modules. The result is computed once and kept
    // for the whole run.
    return std::string();
  }();
  return python;
}

::testing::AssertionResult XlrdReads(const std::filesystem::path& workbook, const std::vector<SheetTexts>& expected) {
  return XlrdReadsAll({{workbook, expected}});
}

::testing::AssertionResult XlrdReadsAll(const std::vector<std::pair<std::filesystem::path, std::vector<SheetTexts>>>& workbooks) {
  std::string request;
  for (const auto& [workbook, expected] : workbooks) {
    const std::filesystem::path json = OutputFile(workbook.filename().string() + ".expected.json");
    std::ofstream out(json, std::ios::binary | std::ios::trunc);
    out << "[";
    for (size_t s = 0; s < expected.size(); ++s) {
      out << (s ? "," : "") << "{\"name\":" << Json(expected[s].name) << ",\"rows\":";
      // A sheet with unchecked rows is written with rows null, so the reader compares its name
      // only.
      if (expected[s].rowsUnchecked) {
        out << "null}";
        continue;
      }
      out << "[";
      for (size_t r = 0; r < expected[s].rows.size(); ++r) {
        out << (r ? "," : "") << "[";
        for (size_t c = 0; c < expected[s].rows[r].size(); ++c) out << (c ? "," : "") << Json(expected[s].rows[r][c]);
        out << "]";
      }
      out << "]}";
    }
    out << "]";
    // The request is one line of tab-separated pairs: each workbook path, then the path of its
    // expected-texts file.
    request += (request.empty() ? "" : "\t") + workbook.string() + "\t" + json.string();
  }
  const std::optional<std::string> answer = ReaderProcess::Instance().Ask(request);
  if (!answer) return ::testing::AssertionFailure() << "xlrd and olefile did not answer";
  if (*answer != "ok") return ::testing::AssertionFailure() << "xlrd or olefile: " << *answer;
  return ::testing::AssertionSuccess();
}

DiskLog::DiskLog() {
  fileio::WriteSeam::Watch([this](fileio::WriteSeam::Event event, uint64_t offset, uint64_t size, const void* data) {
    // Write events copy their bytes into the op, so the log holds them after the callback returns.
    Op op{event, offset, size, {}};
    if (event == fileio::WriteSeam::Event::Write) {
      const auto* bytes = static_cast<const uint8_t*>(data);
      op.bytes.assign(bytes, bytes + size);
    }
    ops_.push_back(std::move(op));
  });
}

// Passing null removes the watch, so writes after this log is gone are not recorded.
DiskLog::~DiskLog() { fileio::WriteSeam::Watch(nullptr); }

void DiskLog::Apply(std::vector<uint8_t>& bytes, const Op& op) {
  // A resize sets the size exactly and can cut the file. A write grows the file if needed, and a
  // flush leaves the bytes as they are.
  if (op.event == fileio::WriteSeam::Event::Resize) {
    bytes.resize(op.size);
  } else if (op.event == fileio::WriteSeam::Event::Write) {
    if (bytes.size() < op.offset + op.bytes.size()) bytes.resize(op.offset + op.bytes.size());
    std::copy(op.bytes.begin(), op.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(op.offset));
  }
}

// bytes_ is declared before log_, so the file is read before the watch starts and no logged op is
// applied to it twice.
DiskOrder::DiskOrder(std::filesystem::path file) : bytes_(ReadBytes(file)) {}

::testing::AssertionResult DiskOrder::Kept() const {
  // With no flush the replay would judge nothing, so this case is failed on its own.
  if (std::none_of(log_.Ops().begin(), log_.Ops().end(),
                   [](const DiskLog::Op& op) { return op.event == fileio::WriteSeam::Event::Flush; }))
    return ::testing::AssertionFailure() << "no flush was seen";
  return Kept(bytes_, log_.Ops());
}

::testing::AssertionResult DiskOrder::Kept(std::vector<uint8_t> bytes, const std::vector<DiskLog::Op>& ops) {
  using Event = fileio::WriteSeam::Event;
  constexpr uint32_t kFreeSector = 0xFFFFFFFF;
  // A file whose index lists more than it counts (an older writer's cut growth) is
  // mended before anything else: only what it holds from then on is judged.
  std::vector<SectorRole> roles;
  std::vector<uint32_t> entries;
  // When the starting file is not sound it has no roles, and nothing is judged until the first
  // flush that finds it sound.
  if (!SoundContainer(bytes, &roles, &entries)) roles.clear();
  std::vector<uint8_t> flushed = bytes;
  size_t unflushed = 0, flush = 0;
  for (const DiskLog::Op& op : ops) {
    // Cutting the file below its last flushed size while writes are still unflushed fails, because
    // a power cut could leave those writes referring to bytes that are gone.
    if (op.event == Event::Resize && unflushed > 0 && op.size < flushed.size())
      return ::testing::AssertionFailure() << "the file was cut to " << op.size << " bytes after " << unflushed
                                           << " writes no flush had put on the disk";
    DiskLog::Apply(bytes, op);
    if (op.event == Event::Write) ++unflushed;
    if (op.event != Event::Flush) continue;
    ++flush;
    // Flushes with no write since the last one are skipped, and their baseline is kept.
    if (unflushed == 0) continue;  // nothing changed since the last
    unflushed = 0;
    std::vector<SectorRole> now;
    std::vector<uint32_t> entriesNow;
    if (!SoundContainer(bytes, &now, &entriesNow))
      return ::testing::AssertionFailure() << "the file is not sound at flush " << flush;
    // A sector changed since the last flush held nothing then, or holds the same place in
    // the same part now (rewritten with what it held, as writes near each other go, counts
    // as unchanged).
    for (size_t s = 0; s < roles.size(); ++s) {
      const size_t at = (s + 1) * 512;
      // Sectors now past the end count as changed.
      const bool changed = at + 512 > bytes.size() ||
                           !std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                       bytes.begin() + static_cast<std::ptrdiff_t>(at + 512),
                                       flushed.begin() + static_cast<std::ptrdiff_t>(at));
      const SectorRole role = s < now.size() ? now[s] : SectorRole{};
      // For example, a sector that was sector 3 of stream 7 at the last flush and is now a
      // directory sector, with new bytes, fails. A sector that was unused then may take any role.
      if (changed && roles[s].part != SectorRole::Part::Unused && !(roles[s] == role))
        return ::testing::AssertionFailure()
               << "sector " << s << ", " << Described(roles[s]) << " at the flush before and " << Described(role)
               << " at flush " << flush << ", was written over before the switch away from it was on the disk";
      // A sector linked in the table at the last flush but free at this one fails, even if its
      // bytes are unchanged.
      if (roles[s].part != SectorRole::Part::Unused && s < entries.size() && entries[s] != kFreeSector &&
          s < entriesNow.size() && entriesNow[s] == kFreeSector)
        return ::testing::AssertionFailure()
               << "sector " << s << ", " << Described(roles[s]) << " at the flush before, is marked free at flush "
               << flush << ": it was let go before the switch away from it was on the disk";
    }
    // This flush becomes the baseline for the next one: its roles, links and bytes.
    roles = std::move(now);
    entries = std::move(entriesNow);
    flushed = bytes;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace xls::test
