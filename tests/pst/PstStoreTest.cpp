/*
 * Tests the PST store by writing calendar items, reading them back with its own reader and, where
 * the tools are installed, with pffinfo, pffexport and readpst through PstReaderCheck. Helpers
 * build sample appointments, turn FILETIME values into the readers' text formats, pull raw values
 * out of pffexport's dumps and count changed 512-byte pages. Beyond round trips in both formats,
 * the tests reopen and extend files, including Outlook-written samples, and check damaged input,
 * very large values and commit behaviour: snapshots between commits, power-cut images taken by an
 * fsync defined here, a full disk by RLIMIT_FSIZE, failing flushes through WriteSeam, and the ANSI
 * size limit through PstTestAccess. flushRecorder is shared between fsync and the power-cut test
 * and must stay null at other times.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>

#include "PstBytes.h"
#include "PstCrc.h"
#include "PstError.h"
#include "PstNodeDatabase.h"
#include "PstReaderCheck.h"
#include "PstStore.h"
#include "PstTableContext.h"
#include "PstText.h"
#include "fileio/WriteSeam.h"

// Declared with C linkage so that the definition further down takes the place of the C library's
// fsync in this program, and forwards to it.
extern "C" int fsync(int fd);

namespace fs = std::filesystem;
using pst::PstMessage;
using pst::PstStore;

namespace {

// FILETIME counts 100-nanosecond units since 1601-01-01 UTC.
constexpr uint64_t kStart = 133000000000000000ull;   // Jun 18, 2022 04:26:40 UTC
// 3600 seconds times 10,000,000 units per second.
constexpr uint64_t kHour = 36000000000ull;
constexpr uint64_t kDay = 24 * kHour;
// Compared later against the dumped RTF value after its first 16 bytes.
const std::string kRtf = "{\\rtf1\\ansi Staff {\\b meeting}\\par}";

std::string outputDir(const std::string& name)
{
    // ORBALIN_TEST_OUTPUT_DIR comes from the build; the directory is removed and made anew so each
    // test starts empty.
    const fs::path dir = fs::path(ORBALIN_TEST_OUTPUT_DIR) / "pst" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

std::string formatTime(uint64_t filetime, const char* format)
{
    // Dividing by 10^7 gives seconds since 1601, and 11644473600 seconds take that to 1970. For
    // kStart: 13300000000 - 11644473600 = 1655526400, which is the date in kStart's comment;
    // fractions of a second are dropped.
    const std::time_t t = static_cast<std::time_t>(filetime / 10000000ull - 11644473600ull);
    std::tm tm{};
    // gmtime_r gives UTC, the zone both readers print times in.
    gmtime_r(&t, &tm);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, format, &tm);
    return buffer;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& data)
{
    // trunc so that a shorter case does not keep bytes left by a longer one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// pffexport and readpst both find count items in the calendar folder.
void ExpectReadersFindInCalendar(const std::string& file, const std::string& dir, int count)
{
    // GTEST_SKIP here returns from this helper and marks the test skipped; the caller's code after
    // the call still runs.
    if (!PstReaderCheck::available("pffexport") || !PstReaderCheck::available("readpst"))
        GTEST_SKIP() << "pff-tools or pst-utils are not installed";
    const PstReaderCheck::Export ex = PstReaderCheck::pffexport(file, dir);
    EXPECT_EQ(ex.status, 0) << ex.log;
    EXPECT_EQ(ex.itemsPerFolder()["Top of Personal Folders/Calendar"], count);
    PstReaderCheck::ReadPst rp = PstReaderCheck::readpst(file, dir);
    EXPECT_EQ(rp.status, 0);
    // readpst counts per folder name only, not per path.
    EXPECT_EQ(rp.done["Calendar"], count) << rp.log;
}

// The bytes of one property in pffexport's ItemValues.txt dump.
std::vector<uint8_t> dumpedValue(const std::string& dump, uint32_t id)
{
    char header[64];
    // pffexport's line is "Entry type:" followed by three tabs and the id as eight lowercase hex
    // digits.
    std::snprintf(header, sizeof header, "Entry type:\t\t\t0x%08x", id);
    const size_t at = dump.find(header);
    std::vector<uint8_t> out;
    // An empty vector means the property was not in the dump.
    if (at == std::string::npos)
        return out;
    size_t line = dump.find("Value:\n", at);
    if (line == std::string::npos)
        return out;
    // Skips the seven characters of "Value:\n" to the first line of bytes.
    line += 7;
    // A line is an eight-digit offset, then byte pairs each followed by one or two spaces;
    // whatever follows the pairs is ignored.
    static const std::regex hexLine("0x[0-9a-f]{8}: ((?:[0-9a-f]{2} {1,2})+).*");
    // A blank line ends the value.
    while (line < dump.size() && dump[line] != '\n') {
        const size_t end = dump.find('\n', line);
        const std::string text = dump.substr(line, end - line);
        std::smatch m;
        // The first line that is not a line of bytes also ends it.
        if (!std::regex_match(text, m, hexLine))
            break;
        std::istringstream bytes(m[1]);
        std::string b;
        while (bytes >> b)
            out.push_back(static_cast<uint8_t>(std::stoi(b, nullptr, 16)));
        line = end + 1;
    }
    return out;
}

struct Appointment {
    // Start and end are FILETIME values; the attachments are copied whole into the message.
    std::string subject, body, location;
    uint64_t start, end;
    std::vector<PstMessage::Attachment> attachments;
};

std::vector<Appointment> sampleAppointments()
{
    // 20,000 bytes, so this attachment is larger than the small ones.
    std::vector<uint8_t> big(20000);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<uint8_t>(i * 7 + 3);
    // Three items: a plain one, one with a non-ASCII subject, a body over 9,000 characters and two
    // attachments, and one with empty body and location.
    return {
        {"Staff meeting", "Agenda: budget", "Room 1", kStart, kStart + kHour, {}},
        {"Réunion d'équipe €", std::string(9000, 'b') + " end", "Salle B", kStart + kDay, kStart + kDay + 2 * kHour,
         {{"minutes.txt", std::vector<uint8_t>{'h', 'i'}}, {"scan.bin", big}}},
        {"All day", "", "", kStart + 2 * kDay, kStart + 3 * kDay, {}},
    };
}

PstMessage makeAppointment(const PstStore& store, const Appointment& a)
{
    // Each property is set by id; the reading tests expect 0x0037 to come back as the subject,
    // 0x1000 as the body and the named 0x820D, 0x820E and 0x8208 as start, end and location.
    PstMessage m = store.newMessage("IPM.Appointment");
    m.setString(0x0037, a.subject);
    m.setString(0x1000, a.body);
    m.setNamed(pst::kPsetidAppointment, 0x820D, pst::PropertyValue::integer(pst::kPtSysTime, a.start, 8));
    m.setNamed(pst::kPsetidAppointment, 0x820E, pst::PropertyValue::integer(pst::kPtSysTime, a.end, 8));
    // The location goes through textValue, so named() below decodes it by the type it was given.
    m.setNamed(pst::kPsetidAppointment, 0x8208, m.textValue(a.location));
    m.setString(0x0C1A, "Sam Sender");
    m.recipients.push_back({"Ann Example", "ann@example.com"});
    m.attachments = a.attachments;
    return m;
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as bytes into a string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Stands for the disk under a power cut: each flush records what the file holds at that
// moment, which is all the disk is sure to keep until the next one.
struct FlushRecorder {
    // The file whose contents fsync records.
    std::string path;
    // One full copy of the file per fsync call, in call order.
    std::vector<std::string> images;
};
// Non-null only during the power-cut test; while null, fsync just forwards.
FlushRecorder* flushRecorder = nullptr;

std::string named(const PstMessage& m, uint32_t lid)
{
    const pst::PropertyValue* v = m.getNamed(pst::kPsetidAppointment, lid);
    // Missing gives an empty string; the value is decoded as UTF-16 when its type is kPtUnicode,
    // as 8-bit text otherwise.
    return v ? pst::PstText::decode(v->data, v->type == pst::kPtUnicode) : std::string();
}

// Checks what the three readers list against the appointments written in `folderPath`.
void expectReadersSee(const std::string& file, const std::string& work, const std::string& folderPath,
                      const std::vector<Appointment>& expected)
{
    if (!PstReaderCheck::available("pffinfo") || !PstReaderCheck::available("readpst"))
        GTEST_SKIP() << "pff-tools or pst-utils are not installed";
    int status = 0;
    const std::string info = PstReaderCheck::run("pffinfo '" + file + "'", status);
    EXPECT_EQ(status, 0) << info;
    // pffinfo's output must contain this text for the file to pass.
    EXPECT_NE(info.find("Subtree, Wastbox, Finder"), std::string::npos) << info;

    const PstReaderCheck::Export ex = PstReaderCheck::pffexport(file, work);
    ASSERT_EQ(ex.status, 0) << ex.log;
    EXPECT_EQ(ex.itemsPerFolder()[folderPath], static_cast<int>(expected.size()));
    std::set<std::string> seen;
    // pffexport numbers items from Appointment00001 in its own order, so each export is matched to
    // an expected item by its subject line instead of by position.
    for (size_t i = 1; i <= expected.size(); ++i) {
        char item[32];
        std::snprintf(item, sizeof item, "/Appointment%05zu/", i);
        const std::string text = ex.text(folderPath + item + "Appointment.txt");
        ASSERT_FALSE(text.empty()) << folderPath << item;
        const auto match = std::find_if(expected.begin(), expected.end(), [&](const Appointment& a) {
            return text.find("Subject:\t\t\t\t" + a.subject + "\n") != std::string::npos;
        });
        ASSERT_NE(match, expected.end()) << text;
        seen.insert(match->subject);
        // Times are compared as pffexport prints them, in UTC, through formatTime.
        EXPECT_NE(text.find("Start time:\t\t\t\t" + formatTime(match->start, "%b %d, %Y %H:%M:%S")), std::string::npos) << text;
        EXPECT_NE(text.find("End time:\t\t\t\t" + formatTime(match->end, "%b %d, %Y %H:%M:%S")), std::string::npos) << text;
        if (!match->location.empty())
            EXPECT_NE(text.find("Location:\t\t\t\t" + match->location + "\n"), std::string::npos) << text;
        // pffexport writes attachments as "<position from 1>_<name>" below the item's Attachments
        // directory.
        for (size_t k = 0; k < match->attachments.size(); ++k) {
            const std::string path = folderPath + item + "Attachments/" + std::to_string(k + 1) + "_" + match->attachments[k].name;
            ASSERT_TRUE(ex.files.count(path)) << path;
            EXPECT_EQ(ex.files.at(path), match->attachments[k].data) << path;
        }
    }
    // Every expected subject must have been matched once; two exports matching the same item would
    // leave this set short.
    EXPECT_EQ(seen.size(), expected.size());

    const PstReaderCheck::ReadPst rp = PstReaderCheck::readpst(file, work);
    ASSERT_EQ(rp.status, 0) << rp.log;
    // The last part of the path, since readpst counts per folder name.
    const std::string folderName = folderPath.substr(folderPath.rfind('/') + 1);
    // -1 when readpst did not report the folder, so the failure tells a missing folder from a
    // wrong count.
    EXPECT_EQ(rp.done.count(folderName) ? rp.done.at(folderName) : -1, static_cast<int>(expected.size())) << rp.log;
    for (const Appointment& a : expected) {
        EXPECT_NE(rp.output.find("SUMMARY:" + a.subject), std::string::npos) << a.subject;
        EXPECT_NE(rp.output.find("DTSTART;VALUE=DATE-TIME:" + formatTime(a.start, "%Y%m%dT%H%M%SZ")), std::string::npos);
        EXPECT_NE(rp.output.find("DTEND;VALUE=DATE-TIME:" + formatTime(a.end, "%Y%m%dT%H%M%SZ")), std::string::npos);
        if (!a.location.empty())
            EXPECT_NE(rp.output.find("LOCATION:" + a.location), std::string::npos);
        // Only bodies shorter than 60 characters are looked for in readpst's output.
        if (!a.body.empty() && a.body.size() < 60)
            EXPECT_NE(rp.output.find("DESCRIPTION:" + a.body), std::string::npos);
    }
}

// Runs each test once for the Unicode format and once for ANSI; name() keeps their output
// directories apart.
class PstFormatTest : public ::testing::TestWithParam<PstStore::Format> {
protected:
    bool unicode() const { return GetParam() == PstStore::Format::Unicode; }
    std::string name() const { return unicode() ? "unicode" : "ansi"; }
};

}

TEST(PstTemplates, GeneratorRewritesTheShippedBlankFilesByteForByte)
{
    const std::string dir = outputDir("templates");
    const std::string unicode = dir + "/blank-unicode.pst", ansi = dir + "/blank-ansi.pst";
    int status = 0;
    // PST_TEMPLATE_GENERATOR comes from the build; it writes both blank files, paths quoted for
    // the shell.
    const std::string log = PstReaderCheck::run(std::string("'") + PST_TEMPLATE_GENERATOR + "' '" + unicode + "' '" + ansi + "'", status);
    ASSERT_EQ(status, 0) << log;
    const std::string shipped = std::string(ORBALIN_TEST_SOURCE_DIR) + "/resources/pst/";
    for (const auto& [made, kept] : {std::pair{unicode, shipped + "blank-unicode.pst"}, std::pair{ansi, shipped + "blank-ansi.pst"}}) {
        const std::vector<uint8_t> bytes = PstReaderCheck::readFile(made);
        // Each generated file has this exact size and must equal the shipped one byte for byte.
        EXPECT_EQ(bytes.size(), 271360u);
        EXPECT_TRUE(bytes == PstReaderCheck::readFile(kept)) << kept << " differs from a fresh generation";

        const auto store = PstStore::open(made);
        std::vector<std::string> names;
        for (uint32_t f : store->subfolders(store->ipmSubtree()))
            names.push_back(store->folder(f).name);
        // The only folder below the top one is "Deleted Items".
        EXPECT_EQ(names, std::vector<std::string>{"Deleted Items"});
        EXPECT_EQ(store->folder(store->ipmSubtree()).name, "Top of Personal Folders");
        // The external check runs only when both tools are installed; otherwise the file is
        // checked by our reader alone.
        if (PstReaderCheck::available("pffinfo") && PstReaderCheck::available("readpst")) {
            const std::string info = PstReaderCheck::run("pffinfo '" + made + "'", status);
            EXPECT_EQ(status, 0) << info;
            const PstReaderCheck::ReadPst rp = PstReaderCheck::readpst(made, dir);
            EXPECT_EQ(rp.status, 0) << rp.log;
            EXPECT_NE(rp.log.find("Processing Folder \"Deleted Items\""), std::string::npos) << rp.log;
        }
    }
}

TEST_P(PstFormatTest, AppointmentsAreListedByOurReaderAndTheIndependentOnes)
{
    const std::string dir = outputDir("write-" + name());
    const std::string file = dir + "/calendar.pst";
    const std::vector<Appointment> appointments = sampleAppointments();
    {
        // The store is scoped to this block, so it is committed and destroyed before the file is
        // opened again below.
        auto store = PstStore::create(file, GetParam());
        store->setDisplayName("Notes calendar");
        const uint32_t calendar = store->createFolder(store->ipmSubtree(), "Calendar", "IPF.Appointment");
        store->createFolder(store->ipmSubtree(), "Empty", "IPF.Note");
        for (const Appointment& a : appointments) {
            PstMessage m = makeAppointment(*store, a);
            // Only the first appointment gets an RTF body; the others must read back an empty one.
            if (&a == &appointments.front())
                m.setRtfBody(kRtf);
            store->saveMessage(calendar, m);
        }
        store->commit();
    }
    const auto store = PstStore::open(file);
    EXPECT_EQ(store->displayName(), "Notes calendar");
    std::map<std::string, pst::PstFolderInfo> folders;
    for (uint32_t f : store->subfolders(store->ipmSubtree()))
        folders[store->folder(f).name] = store->folder(f);
    // Calendar, Empty and the blank file's Deleted Items.
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders["Calendar"].containerClass, "IPF.Appointment");
    EXPECT_EQ(folders["Calendar"].contentCount, 3u);
    EXPECT_EQ(folders["Empty"].containerClass, "IPF.Note");
    EXPECT_EQ(folders["Empty"].contentCount, 0u);
    const std::vector<uint32_t> items = store->messages(folders["Calendar"].nid);
    // messages() returns the items in the order they were saved, which the loop relies on.
    ASSERT_EQ(items.size(), 3u);
    for (size_t i = 0; i < items.size(); ++i) {
        const PstMessage m = store->readMessage(items[i]);
        EXPECT_EQ(m.getString(0x001A), "IPM.Appointment");
        EXPECT_EQ(m.getString(0x0037), appointments[i].subject);
        EXPECT_EQ(m.getString(0x1000), appointments[i].body);
        EXPECT_EQ(m.rtfBody(), i == 0 ? kRtf : "");
        EXPECT_EQ(named(m, 0x8208), appointments[i].location);
        ASSERT_NE(m.getNamed(pst::kPsetidAppointment, 0x820D), nullptr);
        EXPECT_EQ(m.getNamed(pst::kPsetidAppointment, 0x820D)->asInteger(), appointments[i].start);
        EXPECT_EQ(m.getNamed(pst::kPsetidAppointment, 0x820E)->asInteger(), appointments[i].end);
        ASSERT_EQ(m.recipients.size(), 1u);
        EXPECT_EQ(m.recipients[0].address, "ann@example.com");
        ASSERT_EQ(m.attachments.size(), appointments[i].attachments.size());
        for (size_t k = 0; k < m.attachments.size(); ++k) {
            EXPECT_EQ(m.attachments[k].name, appointments[i].attachments[k].name);
            EXPECT_EQ(m.attachments[k].data, appointments[i].attachments[k].data);
        }
    }
    expectReadersSee(file, dir, "Top of Personal Folders/Calendar", appointments);

    // The long body is checked through pffexport's value dump.
    if (PstReaderCheck::available("pffexport")) {
        int status = 0;
        // The export goes to dump.export, removed first so a rerun does not mix with old output.
        PstReaderCheck::run("rm -rf '" + dir + "/dump.export' && pffexport -q -d -t '" + dir + "/dump' '" + file + "'", status);
        ASSERT_EQ(status, 0);
        bool found = false, rtfFound = false;
        for (int i = 1; i <= 3; ++i) {
            char path[128];
            std::snprintf(path, sizeof path, "/dump.export/Top of Personal Folders/Calendar/Appointment%05d/ItemValues.txt", i);
            const std::vector<uint8_t> dump = PstReaderCheck::readFile(dir + path);
            const std::vector<uint8_t> body = dumpedValue(std::string(dump.begin(), dump.end()), 0x1000);
            // The body is compared as raw bytes in the file's encoding, UTF-16 for Unicode and
            // 8-bit for ANSI.
            found = found || body == pst::PstText::encode(appointments[1].body, unicode());
            const std::vector<uint8_t> rtf = dumpedValue(std::string(dump.begin(), dump.end()), 0x1009);
            // The dumped value must hold kRtf after a 16-byte prefix.
            rtfFound = rtfFound || (rtf.size() > 16 && std::string(rtf.begin() + 16, rtf.end()) == kRtf);
        }
        EXPECT_TRUE(found) << "pffexport does not show the 9 KB body";
        EXPECT_TRUE(rtfFound) << "pffexport does not show the RTF body";
    }
}

TEST_P(PstFormatTest, ReopenedFileTakesMoreItemsAndKeepsTheOldOnes)
{
    const std::string dir = outputDir("reopen-" + name());
    const std::string file = dir + "/calendar.pst";
    std::vector<Appointment> appointments = sampleAppointments();
    uint32_t calendar = 0;
    {
        auto store = PstStore::create(file, GetParam());
        calendar = store->createFolder(store->ipmSubtree(), "Calendar", "IPF.Appointment");
        store->saveMessage(calendar, makeAppointment(*store, appointments[0]));
        store->commit();
    }
    {
        // The second session reopens the file and adds two items; the calendar's nid from the
        // first session still names the folder.
        auto store = PstStore::open(file);
        store->saveMessage(calendar, makeAppointment(*store, appointments[1]));
        store->saveMessage(calendar, makeAppointment(*store, appointments[2]));
        store->commit();
    }
    const auto store = PstStore::open(file);
    EXPECT_EQ(store->folder(calendar).contentCount, 3u);
    EXPECT_EQ(store->messages(calendar).size(), 3u);
    EXPECT_EQ(store->findSubfolder(store->ipmSubtree(), "Calendar"), std::optional<uint32_t>(calendar));
    EXPECT_FALSE(store->findSubfolder(store->ipmSubtree(), "Nothing"));
    const std::vector<uint8_t> id = store->entryId(calendar);
    // A folder entry id is 24 bytes whose last four hold the folder nid, least significant byte
    // first.
    ASSERT_EQ(id.size(), 24u);
    EXPECT_EQ(id[20] | id[21] << 8 | id[22] << 16 | id[23] << 24, static_cast<int>(calendar));
    {
        // The parent's hierarchy table carries the same count as the folder.
        const auto db = pst::PstNodeDatabase::open(file);
        // Clearing the nid's low five bits and setting kNidHierarchyTable there gives the
        // hierarchy table node of the same folder.
        const pst::NodeEntry* table = db->node((store->ipmSubtree() & ~0x1Fu) | pst::kNidHierarchyTable);
        ASSERT_NE(table, nullptr);
        const auto rows = pst::PstTableContext::read(*db, table->bidData, db->readSubnodes(table->bidSub)).rows;
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const pst::TableRow& r) { return r.id == calendar; });
        ASSERT_NE(row, rows.end());
        // Column 0x3602 of the calendar's row must show the same three items as the folder itself.
        EXPECT_EQ(row->values.at(0x3602).asInteger(), 3u);
    }
    expectReadersSee(file, dir, "Top of Personal Folders/Calendar", appointments);
}

TEST_P(PstFormatTest, ManyItemsAndLargeTablesStayReadable)
{
    // Enough rows that the contents table and its index leave the heap for their own blocks.
    const std::string dir = outputDir("many-" + name());
    const std::string file = dir + "/many.pst";
    // 700 items, enough for the tables to be stored outside the heap, as the test's comment says.
    constexpr int kCount = 700;
    {
        auto store = PstStore::create(file, GetParam());
        const uint32_t calendar = store->createFolder(store->ipmSubtree(), "Calendar", "IPF.Appointment");
        for (int i = 0; i < kCount; ++i) {
            Appointment a{"Item " + std::to_string(i), "Body " + std::to_string(i), "L" + std::to_string(i),
                          kStart + i * kHour, kStart + i * kHour + kHour / 2, {}};
            store->saveMessage(calendar, makeAppointment(*store, a));
        }
        store->commit();
    }
    const auto store = PstStore::open(file);
    // The calendar is the last subfolder, after the blank file's Deleted Items.
    const uint32_t calendar = store->subfolders(store->ipmSubtree()).back();
    EXPECT_EQ(store->folder(calendar).contentCount, static_cast<uint32_t>(kCount));
    const std::vector<uint32_t> items = store->messages(calendar);
    ASSERT_EQ(items.size(), static_cast<size_t>(kCount));
    EXPECT_EQ(store->readMessage(items[kCount - 1]).getString(0x0037), "Item " + std::to_string(kCount - 1));
    ExpectReadersFindInCalendar(file, dir, kCount);
}

// An e-mail attached to a message (attachment method 5) is a message of its own, nested
// in the attachment; it is read back as a message, as pffexport exports it.
TEST_P(PstFormatTest, AttachedItemIsReadAsAMessage)
{
    const std::string dir = outputDir("attached-item-" + name());
    const std::string file = dir + "/attached.pst";
    uint32_t folder = 0;
    {
        auto store = PstStore::create(file, GetParam());
        folder = store->createFolder(store->ipmSubtree(), "Forwarded", "IPF.Note");
        PstMessage inner = store->newMessage("IPM.Note");
        inner.setString(0x0037, "Inner subject");
        inner.setString(0x1000, "Inner body");
        inner.recipients.push_back({"Bob Example", "bob@example.com"});
        // The third member holds a nested message; nullptr makes it a plain file attachment.
        inner.attachments.push_back({"deep.txt", {'d', 'e', 'e', 'p'}, nullptr});
        PstMessage outer = store->newMessage("IPM.Note");
        outer.setString(0x0037, "Outer subject");
        outer.setString(0x1000, "Outer body");
        // The nested message is given with empty data, so it is written as an item of its own.
        outer.attachments.push_back({"Inner subject", {}, std::make_shared<PstMessage>(inner)});
        outer.attachments.push_back({"plain.txt", {'p'}, nullptr});
        store->saveMessage(folder, outer);
        store->commit();
    }
    {
        const auto store = PstStore::open(file);
        const std::vector<uint32_t> messages = store->messages(folder);
        ASSERT_EQ(messages.size(), 1u);
        const PstMessage outer = store->readMessage(messages[0]);
        ASSERT_EQ(outer.attachments.size(), 2u);
        const PstMessage::Attachment& attached = outer.attachments[0];
        // The first attachment must come back as a message with no file bytes.
        ASSERT_TRUE(attached.message) << "read as " << attached.data.size() << " bytes";
        EXPECT_TRUE(attached.data.empty());
        EXPECT_EQ(attached.message->getString(0x0037), "Inner subject");
        EXPECT_EQ(attached.message->getString(0x1000), "Inner body");
        ASSERT_EQ(attached.message->recipients.size(), 1u);
        EXPECT_EQ(attached.message->recipients[0].address, "bob@example.com");
        ASSERT_EQ(attached.message->attachments.size(), 1u);
        EXPECT_EQ(attached.message->attachments[0].data, (std::vector<uint8_t>{'d', 'e', 'e', 'p'}));
        EXPECT_FALSE(outer.attachments[1].message);
        EXPECT_EQ(outer.attachments[1].data, std::vector<uint8_t>{'p'});
    }
    // Our own checks run first, and only the external ones are skipped when the tools are missing.
    if (!PstReaderCheck::available("pffexport") || !PstReaderCheck::available("readpst"))
        GTEST_SKIP() << "pff-tools or pst-utils are not installed";
    const PstReaderCheck::Export ex = PstReaderCheck::pffexport(file, dir);
    ASSERT_EQ(ex.status, 0) << ex.log;
    std::string files;
    // A list of every exported path, printed when an expected path is missing.
    for (const auto& [path, data] : ex.files)
        files += path + "\n";
    const std::string item = "Top of Personal Folders/Forwarded/Message00001/";
    // pffexport places the nested item as a message of its own inside the attachment's directory.
    const std::string attached = item + "Attachments/Attachment00001/Message00001/";
    EXPECT_NE(ex.text(attached + "OutlookHeaders.txt").find("Subject:\t\t\t\tInner subject\n"), std::string::npos) << files;
    EXPECT_NE(ex.text(attached + "Message.txt").find("Inner body"), std::string::npos) << files;
    EXPECT_EQ(ex.files.count(attached + "Attachments/1_deep.txt"), 1u) << files;
    EXPECT_EQ(ex.files.count(item + "Attachments/2_plain.txt"), 1u) << files;
    // readpst writes the attached item as a message/rfc822 part of the outer message.
    const PstReaderCheck::ReadPst rp = PstReaderCheck::readpst(file, dir);
    ASSERT_EQ(rp.status, 0) << rp.log;
    // The later searches start at this part, so they only find text at or after it.
    const size_t part = rp.output.find("Content-Type: message/rfc822");
    ASSERT_NE(part, std::string::npos) << rp.output;
    for (const char* want : {"Subject: Inner subject", "Inner body", "filename=\"deep.txt\""})
        EXPECT_NE(rp.output.find(want, part), std::string::npos) << want << "\n" << rp.output;
}

// Pages of the file that differ between two states of it (pages only one has count too).
size_t changedPages(const std::string& before, const std::string& after)
{
    std::ifstream a(before, std::ios::binary), b(after, std::ios::binary);
    const std::string x((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
    const std::string y((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
    size_t changed = 0;
    // Pages are 512-byte slices compared at the same offset; std::min makes a slice past one
    // file's end empty, so a page only the longer file has counts as changed. E.g. files of 1024
    // and 1536 bytes differ at least in the page at 1024.
    for (size_t at = 0; at < std::max(x.size(), y.size()); at += 512)
        if (x.compare(std::min(at, x.size()), 512, y, std::min(at, y.size()), 512) != 0)
            ++changed;
    return changed;
}

TEST_P(PstFormatTest, CommitAfterEveryItemWritesWhatChangedAndKeepsTheTablesWhole)
{
    // A save commits after every item: the commit must cost what the item added, not what
    // the file holds, and every commit must leave whole tables behind.
    const std::string dir = outputDir("commits-" + name());
    const std::string file = dir + "/commits.pst", before = dir + "/before.pst";
    // kLate is thirteen times kEarly, so the page counts of their commits show whether the cost
    // grows with the file.
    constexpr int kCount = 800, kEarly = 60, kLate = 780;
    std::map<int, size_t> changed;
    uint32_t calendar = 0;
    {
        auto store = PstStore::create(file, GetParam());
        calendar = store->createFolder(store->ipmSubtree(), "Calendar", "IPF.Appointment");
        for (int i = 0; i < kCount; ++i) {
            Appointment a{"Item " + std::to_string(i), "Body " + std::to_string(i), "L" + std::to_string(i),
                          kStart + i * kHour, kStart + i * kHour + kHour / 2, {}};
            store->saveMessage(calendar, makeAppointment(*store, a));
            if (i == kEarly || i == kLate) {
                // The file is copied just before these two commits, and the pages the commit then
                // changed are counted.
                fs::copy_file(file, before, fs::copy_options::overwrite_existing);
                store->commit();
                changed[i] = changedPages(before, file);
            } else {
                store->commit();
            }
            if (i == kEarly) {
                // What a kill after this commit leaves: our reader and the others open it.
                fs::copy_file(file, before, fs::copy_options::overwrite_existing);
                // The copy taken after commit 60 must open with all 61 items saved so far.
                EXPECT_EQ(PstStore::open(before)->messages(calendar).size(), static_cast<size_t>(kEarly + 1));
            }
        }
    }
    // Thirteen times the items, about the same cost (a full rewrite of the tables and trees
    // would have cost several times more).
    EXPECT_LT(changed[kLate], 2 * changed[kEarly] + 24) << changed[kEarly] << " pages then " << changed[kLate];

    const auto store = PstStore::open(file);
    const std::vector<uint32_t> items = store->messages(calendar);
    ASSERT_EQ(items.size(), static_cast<size_t>(kCount));
    EXPECT_EQ(store->folder(calendar).contentCount, static_cast<uint32_t>(kCount));
    const auto db = pst::PstNodeDatabase::open(file);
    // The contents table node of the calendar, found the same way as the hierarchy table above.
    const pst::NodeEntry* contents = db->node((calendar & ~0x1Fu) | pst::kNidContentsTable);
    ASSERT_NE(contents, nullptr);
    const auto table = pst::PstTableContext::read(*db, contents->bidData, db->readSubnodes(contents->bidSub));
    ASSERT_EQ(table.rows.size(), static_cast<size_t>(kCount));
    for (int i = 0; i < kCount; ++i) {
        // Every row matches the item of the same position and carries its subject in 0x0037.
        EXPECT_EQ(table.rows[i].id, items[i]);
        const auto subject = table.rows[i].values.find(0x0037);
        ASSERT_NE(subject, table.rows[i].values.end());
        EXPECT_EQ(pst::PstText::decode(subject->second.data, subject->second.type == pst::kPtUnicode),
                  "Item " + std::to_string(i));
    }
    ExpectReadersFindInCalendar(file, dir, kCount);
}

// The name function makes the test names end in Unicode or Ansi.
INSTANTIATE_TEST_SUITE_P(Formats, PstFormatTest, ::testing::Values(PstStore::Format::Unicode, PstStore::Format::Ansi),
                         [](const auto& info) { return info.param == PstStore::Format::Unicode ? "Unicode" : "Ansi"; });

// The files Outlook wrote: listed as pffexport lists them, and a folder with an appointment
// added to a copy leaves every original item as it was.
class PstOutlookFileTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PstOutlookFileTest, ListsAndExtendsOutlookFiles)
{
    // Sample files live outside this test tree; a missing one skips the test.
    const std::string source = std::string(ORBALIN_TEST_SOURCE_DIR) + "/../shared/data/pst/" + GetParam() + ".pst";
    if (!fs::exists(source))
        GTEST_SKIP() << source << " is not there";
    const std::string dir = outputDir(std::string("outlook-") + GetParam());
    const std::string copy = dir + "/copy.pst";
    fs::copy_file(source, copy);
    // The copy may keep a read-only mode from the source, and the test must write to it.
    fs::permissions(copy, fs::perms::owner_write, fs::perm_options::add);

    // Paths start with the top folder's name and join names with "/", as pffexport writes them.
    std::map<std::string, std::vector<std::string>> ours;   // folder path -> subjects
    std::string storeName;
    {
        const auto store = PstStore::open(copy);
        storeName = store->displayName();
        // A breadth-first walk below the IPM subtree; pending grows while the loop reads it, so
        // indexes are used instead of iterators.
        std::vector<std::pair<uint32_t, std::string>> pending{{store->ipmSubtree(), store->folder(store->ipmSubtree()).name}};
        for (size_t i = 0; i < pending.size(); ++i) {
            auto& subjects = ours[pending[i].second];
            for (uint32_t m : store->messages(pending[i].first)) {
                // Outlook may start a subject with 0x01 and the length of its prefix ("RE: ").
                std::string subject = store->readMessage(m).getString(0x0037);
                // Drops the marker byte and the length byte only, leaving the prefix text in the
                // subject.
                if (subject.size() >= 2 && subject[0] == '\x01')
                    subject.erase(0, 2);
                subjects.push_back(subject);
            }
            for (uint32_t f : store->subfolders(pending[i].first))
                pending.push_back({f, pending[i].second + "/" + store->folder(f).name});
        }
    }
    if (!PstReaderCheck::available("pffexport") || !PstReaderCheck::available("readpst"))
        GTEST_SKIP() << "pff-tools or pst-utils are not installed";
    // Every folder below the root, search folders included, by path as pffexport names them.
    std::set<std::string> everyFolder;
    int searchFolders = 0;
    {
        const auto store = PstStore::open(copy);
        std::vector<std::pair<uint32_t, std::string>> pending;
        // This walk starts at the root, so it also sees folders outside the IPM subtree, such as
        // search folders.
        for (uint32_t f : store->subfolders(store->rootFolder()))
            pending.push_back({f, store->folder(f).name});
        for (size_t i = 0; i < pending.size(); ++i) {
            everyFolder.insert(pending[i].second);
            searchFolders += store->folder(pending[i].first).search;
            for (uint32_t f : store->subfolders(pending[i].first))
                pending.push_back({f, pending[i].second + "/" + store->folder(f).name});
        }
    }
    const PstReaderCheck::Export before = PstReaderCheck::pffexport(copy, dir);
    ASSERT_EQ(before.status, 0) << before.log;
    EXPECT_EQ(everyFolder, before.folders);
    // Each of these files has Outlook's "SPAM Search Folder 2".
    EXPECT_GE(searchFolders, 1);
    // ours is an ordered map whose keys all begin with the top folder's path, so begin() is that
    // path; every folder pffexport finds below it must also be in ours.
    for (const auto& folder : before.folders)
        if (folder.rfind(ours.begin()->first, 0) == 0)
            EXPECT_TRUE(ours.count(folder)) << "we do not list " << folder;
    for (const auto& [folder, subjects] : ours)
        EXPECT_TRUE(before.folders.count(folder)) << "pffexport does not list " << folder;
    // Item counts must match per folder; a folder we did not list would appear with zero.
    for (const auto& [folder, count] : before.itemsPerFolder())
        EXPECT_EQ(ours[folder].size(), static_cast<size_t>(count)) << folder;
    for (const auto& [path, data] : before.files) {
        // The size check guards the 19-character substr.
        if (path.size() > 18 && path.substr(path.size() - 19) == "/OutlookHeaders.txt") {
            const std::string text(data.begin(), data.end());
            // The folder is the part before the first "/Message0"; every OutlookHeaders.txt is
            // expected below such an item, or the lookup finds no subjects and the check fails.
            const std::string folder = path.substr(0, path.find("/Message0"));
            const auto& subjects = ours[folder];
            EXPECT_TRUE(std::any_of(subjects.begin(), subjects.end(), [&](const std::string& s) {
                return text.find("Subject:\t\t\t\t" + s + "\n") != std::string::npos;
            })) << text;
        }
    }
    // Kept for comparing readpst's per-folder counts after the new folder is added.
    const PstReaderCheck::ReadPst readBefore = PstReaderCheck::readpst(copy, dir + "/before");

    const Appointment added{"Added here", "Body", "Office", kStart, kStart + kHour, {{"a.txt", {'x'}}}};
    {
        auto store = PstStore::open(copy);
        const uint32_t folder = store->createFolder(store->ipmSubtree(), "Notes import", "IPF.Appointment");
        // The only change to the copy is one new folder with one appointment.
        store->saveMessage(folder, makeAppointment(*store, added));
        store->commit();
    }
    const PstReaderCheck::Export after = PstReaderCheck::pffexport(copy, dir);
    ASSERT_EQ(after.status, 0) << after.log;
    // Every file pffexport wrote before must exist afterwards with the same bytes.
    for (const auto& [path, data] : before.files) {
        ASSERT_TRUE(after.files.count(path)) << path << " is gone";
        EXPECT_EQ(after.files.at(path), data) << path << " changed";
    }
    PstReaderCheck::ReadPst readAfter = PstReaderCheck::readpst(copy, dir + "/after");
    EXPECT_EQ(readAfter.status, 0) << readAfter.log;
    // readpst counts subfolders with the items of the top folder, which is named after the store.
    for (const auto& [folder, count] : readBefore.done)
        if (folder != storeName)
            EXPECT_EQ(readAfter.done[folder], count) << folder;
    // The new folder sits below the top folder and must hold just the added appointment.
    expectReadersSee(copy, dir, ours.begin()->first + "/Notes import", {added});
}

INSTANTIATE_TEST_SUITE_P(Samples, PstOutlookFileTest, ::testing::Values("sample1", "test_ansi", "test_unicode"));

TEST(PstBadInput, DamagedFilesFailClearlyAndStayUnchanged)
{
    const std::string dir = outputDir("bad");
    const std::string good = dir + "/good.pst";
    // The store is destroyed at once, leaving the blank file to read and flip.
    PstStore::create(good, PstStore::Format::Unicode);
    const std::vector<uint8_t> blank = PstReaderCheck::readFile(good);
    const auto flip = [&](size_t at) {
        std::vector<uint8_t> b = blank;
        // XOR with 0x5A changes the byte whatever its value.
        b[at] ^= 0x5A;
        return b;
    };
    uint64_t nbt = 0;
    // Reads the eight bytes at offset 224 as a little-endian number, the offset named nbt; the
    // case below flips a byte 10 past it.
    for (int i = 7; i >= 0; --i)
        nbt = (nbt << 8) | blank[224 + i];
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"empty", {}, "not a PST file"},
        {"text", std::vector<uint8_t>(300000, 'x'), "not a PST file"},
        {"truncated", std::vector<uint8_t>(blank.begin(), blank.begin() + 200000), "damaged"},
        {"header", flip(300), "damaged"},
        {"btree", flip(nbt + 10), "damaged"},
        {"version", flip(10), "version"},
    };
    // Each case must fail to open with a PstError containing its message.
    for (const auto& c : cases) {
        const std::string path = dir + "/" + c.name + ".pst";
        writeFile(path, c.bytes);
        try {
            PstStore::open(path);
            ADD_FAILURE() << c.name << " opened";
        } catch (const pst::PstError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
        // Opening a damaged file must not write to it.
        EXPECT_EQ(PstReaderCheck::readFile(path), c.bytes) << c.name << " was changed";
    }
}

TEST(PstBadInput, CorruptBlockIsReportedWhenRead)
{
    const std::string dir = outputDir("bad-block");
    const std::string file = dir + "/one.pst";
    uint32_t nid = 0;
    {
        auto store = PstStore::create(file, PstStore::Format::Unicode);
        const uint32_t folder = store->createFolder(store->ipmSubtree(), "Calendar", "IPF.Appointment");
        // saveMessage returns the new item's nid, used below to read it directly.
        nid = store->saveMessage(folder, makeAppointment(*store, {"Marker subject", "x", "y", kStart, kStart, {}}));
        store->commit();
    }
    std::vector<uint8_t> bytes = PstReaderCheck::readFile(file);
    // The subject is searched as UTF-16, the text encoding of a Unicode file.
    const std::vector<uint8_t> marker = pst::PstText::encode("Marker subject", true);
    const auto at = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
    ASSERT_NE(at, bytes.end());
    *at ^= 1;
    writeFile(file, bytes);
    // Opening still works: the flipped byte is only found when that item's block is read.
    const auto store = PstStore::open(file);
    EXPECT_THROW(store->readMessage(nid), pst::PstError);
    // Saving into a nid that is not a folder of this store is refused too.
    EXPECT_THROW(store->saveMessage(0x12345, store->newMessage("IPM.Appointment")), pst::PstError);
}

TEST(PstLargeValues, AttachmentOfSeveralMegabytesUsesATwoLevelDataTree)
{
    const std::string dir = outputDir("huge");
    const std::string file = dir + "/huge.pst";
    std::vector<uint8_t> data(9 * 1024 * 1024);
    // A position-dependent pattern, so blocks stored out of order or repeated would not compare
    // equal.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
    const Appointment a{"Big file", "See attachment", "Here", kStart, kStart + kHour, {{"big.bin", data}}};
    {
        auto store = PstStore::create(file, PstStore::Format::Unicode);
        const uint32_t calendar = store->createFolder(store->ipmSubtree(), "Calendar", "IPF.Appointment");
        store->saveMessage(calendar, makeAppointment(*store, a));
        store->commit();
    }
    const auto store = PstStore::open(file);
    const uint32_t calendar = store->subfolders(store->ipmSubtree()).back();
    const PstMessage m = store->readMessage(store->messages(calendar).at(0));
    ASSERT_EQ(m.attachments.size(), 1u);
    EXPECT_TRUE(m.attachments[0].data == data);
    expectReadersSee(file, dir, "Top of Personal Folders/Calendar", {a});
}

TEST(PstCommit, WorkNotYetCommittedLeavesTheCommittedStateReadable)
{
    // A copy taken between commits stands for a program that stopped before saving the store.
    const std::string dir = outputDir("uncommitted");
    const std::string file = dir + "/live.pst", snapshot = dir + "/snapshot.pst";
    const std::vector<Appointment> first{sampleAppointments()[0]};
    // The store stays open across the snapshot, with work added after its only commit.
    auto store = PstStore::create(file, PstStore::Format::Unicode);
    const uint32_t calendar = store->createFolder(store->ipmSubtree(), "Calendar", "IPF.Appointment");
    store->saveMessage(calendar, makeAppointment(*store, first[0]));
    store->commit();
    store->createFolder(calendar, "Later", "IPF.Note");
    for (int i = 0; i < 50; ++i)
        store->saveMessage(calendar, makeAppointment(*store, sampleAppointments()[1]));
    // The copy holds whatever the store had written to the file by now, without a commit.
    fs::copy_file(file, snapshot);
    {
        const auto old = PstStore::open(snapshot);
        // The snapshot shows only the committed item and none of the later folder's work.
        EXPECT_EQ(old->messages(calendar).size(), 1u);
        EXPECT_TRUE(old->subfolders(calendar).empty());
    }
    expectReadersSee(snapshot, dir, "Top of Personal Folders/Calendar", first);
    // After the commit, the live file holds the first item and the 50 added since.
    store->commit();
    EXPECT_EQ(PstStore::open(file)->messages(calendar).size(), 51u);
}

TEST(PstCommit, MapsAreMarkedInvalidBetweenCommitsAndWrittenWholeAtClose)
{
    // Commits leave the allocation map pages to close: until then the header must say that
    // the maps are not valid, and close must write every page of a file that grew over
    // several regions, each one whole.
    const std::string file = outputDir("maps") + "/maps.pst";
    // kRegion is 496 * 8 * 64 = 253,952 bytes; the test expects a map page at 0x4400 and one every
    // kRegion bytes after it.
    constexpr size_t kValidFlag = 248, kFirstMap = 0x4400, kRegion = 496 * 8 * 64;
    auto store = PstStore::create(file, PstStore::Format::Unicode);
    const uint32_t calendar = store->createFolder(store->ipmSubtree(), "Calendar", "IPF.Appointment");
    for (int i = 0; i < 120; ++i) {
        store->saveMessage(calendar, makeAppointment(*store, {"Item " + std::to_string(i), std::string(3000, 'b'), "",
                                                              kStart, kStart, {}}));
        store->commit();
    }
    // Before close the byte at kValidFlag must be 0.
    EXPECT_EQ(static_cast<uint8_t>(readAll(file)[kValidFlag]), 0);
    store->close();
    const std::string bytes = readAll(file);
    // After close it must be 2.
    EXPECT_EQ(static_cast<uint8_t>(bytes[kValidFlag]), 2);
    // The file must have grown past at least three map pages.
    ASSERT_GT(bytes.size(), kFirstMap + 2 * kRegion);
    for (size_t at = kFirstMap; at < bytes.size(); at += kRegion) {
        SCOPED_TRACE("map at " + std::to_string(at));
        const auto* page = reinterpret_cast<const uint8_t*>(bytes.data() + at);
        EXPECT_EQ(page[496], 0x84);
        EXPECT_EQ(page[497], 0x84);
        // A CRC of the page's first 496 bytes is stored at offset 500.
        EXPECT_EQ(pst::PstCrc::compute(page, 496), pst::PstBytes::get(page + 500, 4));
        // The eight bytes at offset 504 hold the page's own file offset.
        EXPECT_EQ(pst::PstBytes::get(page + 504, 8), at);
        // The map's first unit is the map page itself.
        EXPECT_EQ(page[0] & 0x80, 0x80);
    }
    EXPECT_EQ(PstStore::open(file)->messages(calendar).size(), 120u);
}

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    // Looked up once; RTLD_NEXT finds the C library's fsync behind this one.
    static const Fsync real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    if (flushRecorder)
        flushRecorder->images.push_back(readAll(flushRecorder->path));
    return real(fd);
}

TEST(PstCommit, PowerCutBetweenAnyTwoFlushesLeavesAWholeState)
{
    // Between two flushes the disk may hold any part of what was written since the first:
    // the header the last commit wrote may be lost, and pages written since may have
    // arrived. Either header must then find its state whole, so space is written over only
    // once no header that may survive points at it. One flush per commit; close flushes.
    const std::string dir = outputDir("power-cut");
    const std::string file = dir + "/cut.pst", image = dir + "/image.pst";
    constexpr int kCount = 80;
    FlushRecorder recorder{file, {}};
    // Set before create, so the flush made while creating the file is image 0.
    flushRecorder = &recorder;
    uint32_t calendar = 0;
    {
        auto store = PstStore::create(file, PstStore::Format::Unicode);
        calendar = store->createFolder(store->ipmSubtree(), "Calendar", "IPF.Appointment");
        for (int i = 0; i < kCount; ++i) {
            store->saveMessage(calendar, makeAppointment(*store, {"Item " + std::to_string(i),
                                                                  std::string(2000, 'a' + i % 26), "", kStart, kStart, {}}));
            store->commit();
        }
        // One image for the creation and one per commit: 81.
        EXPECT_EQ(recorder.images.size(), static_cast<size_t>(kCount + 1));
        store->close();
    }
    flushRecorder = nullptr;
    // close flushes at least once more.
    ASSERT_GE(recorder.images.size(), static_cast<size_t>(kCount + 2));
    // The last flush must have seen the final file, so nothing was written after it.
    EXPECT_TRUE(recorder.images.back() == readAll(file)) << "close left writes unflushed";

    // Writes the bytes to a scratch file and checks that it opens with count items, in order and
    // by subject, and a contents table of count rows; an ASSERT inside stops only this call.
    const auto expectItems = [&](const std::string& bytes, int count) {
        std::ofstream(image, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        try {
            const auto store = PstStore::open(image);
            const std::vector<uint32_t> items = store->messages(calendar);
            ASSERT_EQ(items.size(), static_cast<size_t>(count));
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(store->readMessage(items[i]).getString(0x0037), "Item " + std::to_string(i));
            const auto db = pst::PstNodeDatabase::open(image);
            const pst::NodeEntry* contents = db->node((calendar & ~0x1Fu) | pst::kNidContentsTable);
            ASSERT_NE(contents, nullptr);
            EXPECT_EQ(pst::PstTableContext::read(*db, contents->bidData, db->readSubnodes(contents->bidSub)).rows.size(),
                      static_cast<size_t>(count));
        } catch (const pst::PstError& e) {
            ADD_FAILURE() << e.what();
        }
    };
    expectItems(readAll(file), kCount);
    // Flush n + 1 finds the header of commit n written after flush n, and the header of
    // commit n - 1 on the disk; commit n holds n items (commit 0 made the empty file).
    constexpr size_t kHeader = 564;
    // From n = 2, so that the header of commit n - 1 is at least commit 1's.
    for (size_t n = 2; n <= kCount; ++n) {
        SCOPED_TRACE("flush " + std::to_string(n + 1));
        const std::string& cut = recorder.images[n + 1];
        expectItems(cut, static_cast<int>(n));
        // The header of image n with the rest of image n + 1. For n = 2: image 3 alone must show 2
        // items, and image 2's header over image 3's pages must show 1.
        expectItems(recorder.images[n].substr(0, kHeader) + cut.substr(kHeader), static_cast<int>(n - 1));
        // Stops at the first failing flush so one fault does not repeat for every later one.
        if (HasFailure())
            break;
    }
}

namespace pst {

// Marks the whole file but its last bytes as taken, growing it to just below the size
// limit of an ANSI file; the space is never written, so the file stays sparse.
class PstTestAccess {
public:
    static void takeAllSpaceBut(PstStore& store, uint64_t freeAtEnd)
    {
        // Reaches into the store's node database members, which the tests use only here.
        PstNodeDatabase& db = *store.db_;
        constexpr uint64_t kFirstMap = 0x4400, kRegion = 496ull * 8 * 64, kAnsiEnd = 0x80000000ull;
        // Regions are added while one more still fits below 2 GB, so the file ends less than one
        // region short of that.
        while (db.fileSize_ + kRegion < kAnsiEnd)
            db.addRegion();
        // Everything from the first map page to freeAtEnd bytes before the end is marked used.
        db.markUsed(kFirstMap, db.fileSize_ - kFirstMap - freeAtEnd, true);
    }
};

}

namespace {

// Gives the files this process writes a size limit, as a full disk would stop them, and
// lifts it again.
class FileSizeLimit {
public:
    explicit FileSizeLimit(uint64_t bytes)
    {
        // Past the limit a write fails with EFBIG instead of killing the process.
        previousSignal_ = signal(SIGXFSZ, SIG_IGN);
        // The old limit is kept for the destructor.
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        // Only the soft limit changes; the hard limit stays.
        limited.rlim_cur = bytes;
        // setrlimit fails if the new soft limit exceeds the hard one; tests check set() before
        // relying on it.
        set_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        // The limit is restored before the signal, so SIGXFSZ is still ignored while a larger
        // write could hit the old limit.
        setrlimit(RLIMIT_FSIZE, &previous_);
        signal(SIGXFSZ, previousSignal_);
    }
    bool set() const { return set_; }

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = nullptr;
    bool set_ = false;
};

// Saves and commits until the store refuses; the text of the refusal.
std::string saveUntilRefused(PstStore& store, uint32_t folder, const Appointment& a, int tries)
{
    for (int i = 0; i < tries; ++i) {
        try {
            store.saveMessage(folder, makeAppointment(store, a));
            store.commit();
        } catch (const pst::PstError& e) {
            return e.what();
        }
    }
    // An empty string means every try was saved and committed.
    return std::string();
}

}

TEST_P(PstFormatTest, FullDiskStopsTheSaveAndLeavesTheLastCommitWhole)
{
    // Once a write has failed, neither a commit nor the close may write a header or a map
    // that points at pages that never reached the disk.
    const std::string dir = outputDir("full-disk-" + name());
    const std::string file = dir + "/full.pst";
    const std::vector<Appointment> saved = sampleAppointments();
    Appointment large{"Large", "x", "", kStart, kStart + kHour, {{"large.bin", std::vector<uint8_t>(1 << 20, 7)}}};
    uint32_t calendar = 0;
    {
        auto store = PstStore::create(file, GetParam());
        calendar = store->createFolder(store->ipmSubtree(), "Calendar", "IPF.Appointment");
        for (const Appointment& a : saved) {
            store->saveMessage(calendar, makeAppointment(*store, a));
            store->commit();
        }
        // 64 KiB more than the file now holds, which a 1 MiB attachment cannot fit in.
        FileSizeLimit limit(fs::file_size(file) + 64 * 1024);
        ASSERT_TRUE(limit.set());
        // The refusal must come within four tries and name a full disk.
        const std::string refusal = saveUntilRefused(*store, calendar, large, 4);
        EXPECT_NE(refusal.find("The disk is full"), std::string::npos) << refusal;
        // Later work is refused with the same reason, and nothing more is written.
        const auto before = fs::file_size(file);
        // After the failure even a small item is refused with the same text.
        EXPECT_EQ(saveUntilRefused(*store, calendar, saved[0], 1), refusal);
        store->close();
        // close must not change the file's size.
        EXPECT_EQ(fs::file_size(file), before);
    }
    const auto reopened = PstStore::open(file);
    // The reopened file holds the three items committed before the limit.
    EXPECT_EQ(reopened->messages(calendar).size(), saved.size());
    expectReadersSee(file, dir, "Top of Personal Folders/Calendar", saved);
}

TEST(PstCommit, AFailedFlushNamesTheFileAndGuessesNoCause)
{
    // A flush fails as a lost network share or a removed disk fails it: the system does not
    // say that the disk is full, and neither does the refusal.
    const std::string file = outputDir("failed-flush") + "/flush.pst";
    auto store = PstStore::create(file, PstStore::Format::Unicode);
    const uint32_t calendar = store->createFolder(store->ipmSubtree(), "Calendar", "IPF.Appointment");
    store->saveMessage(calendar, makeAppointment(*store, sampleAppointments()[0]));
    // The next flush fails, so the commit inside saveUntilRefused is refused.
    fileio::WriteSeam::FailFlushesAfter(0);
    const std::string refusal = saveUntilRefused(*store, calendar, sampleAppointments()[1], 1);
    // Cleared before the check, so a failing EXPECT cannot leave flushes failing for later tests.
    fileio::WriteSeam::Clear();
    // The text names the file in quotes and gives no cause.
    EXPECT_EQ(refusal, "The PST file \"" + file + "\" cannot be written.");
}

TEST(PstSizeLimit, AnsiFileRefusesToGrowPastTwoGigabytesAndKeepsWhatItHad)
{
    // The ANSI format's offsets are 32-bit: past 2 GB readers fail, past 4 GB the offsets
    // wrap and overwrite the user's own items.
    const std::string dir = outputDir("ansi-limit");
    const std::string file = dir + "/limit.pst";
    std::vector<Appointment> saved{sampleAppointments()[0], sampleAppointments()[2]};
    uint32_t calendar = 0;
    {
        auto store = PstStore::create(file, PstStore::Format::Ansi);
        calendar = store->createFolder(store->ipmSubtree(), "Calendar", "IPF.Appointment");
        store->saveMessage(calendar, makeAppointment(*store, saved[0]));
        store->commit();
        // Leaves 48 KiB free near the end of a file grown close to 2 GB; the taken space is not
        // written.
        pst::PstTestAccess::takeAllSpaceBut(*store, 48 * 1024);
        // The small item still fits in the space left.
        store->saveMessage(calendar, makeAppointment(*store, saved[1]));
        store->commit();
        ASSERT_GT(fs::file_size(file), 0x7F000000u);
        const std::string refusal = saveUntilRefused(
            *store, calendar, {"Too much", "", "", kStart, kStart, {{"big.bin", std::vector<uint8_t>(256 * 1024, 1)}}}, 3);
        EXPECT_NE(refusal.find("2 GB limit"), std::string::npos) << refusal;
        store->close();
        // After close the file is still below 2 GB.
        EXPECT_LT(fs::file_size(file), 0x80000000u);
    }
    const auto reopened = PstStore::open(file);
    EXPECT_EQ(reopened->messages(calendar).size(), saved.size());
    expectReadersSee(file, dir, "Top of Personal Folders/Calendar", saved);
}
