/*
 * Implements a buffered binary archive over a CFile. The typed operators go through Put and Get to
 * Write and Read, which fill or drain m_buffer, and Flush settles that buffer with the file. A
 * class or object is written in full once and after that as an index taken from m_nMapCount, which
 * m_storeMap remembers. Loading appends each class and object to m_loadMap in the same order, so
 * the same index finds it again. Strings carry a length prefix of growing width, marked for
 * UTF-16, and are read in pieces checked against the bytes left.
 */
#include "CArchive.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "CArchiveException.h"
#include "CFile.h"
#include "CInvalidArgException.h"

namespace {

// Tag words: 0 is the null object; 0xFFFF announces a new class whose schema and name follow; a
// word with the top bit set names a class stored before by its index; 0x7FFF says a 32-bit tag
// follows because the index did not fit.
constexpr WORD wNullTag = 0;
constexpr WORD wNewClassTag = 0xFFFF;
constexpr WORD wClassTag = 0x8000;
constexpr DWORD dwBigClassTag = 0x80000000;
constexpr WORD wBigObjectTag = 0x7FFF;
// A class whose schema is 0xFFFF is refused by WriteClass.
constexpr UINT kNoSchema = 0xFFFF;

} // namespace

// The buffer is never smaller than 128 bytes, whatever nBufSize asks for.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pFile(pFile), m_bLoading((nMode & load) != 0), m_bFlushOnDelete((nMode & bNoFlushOnDelete) == 0),
      m_nBufSize(static_cast<size_t>(std::max(nBufSize, 128)))
{
    if (!pFile)
        AfxThrowInvalidArgException();
    m_buffer.reserve(m_nBufSize);
    // Entry 0 is the null reference, so indices read from the data line up with m_nMapCount, which
    // starts at 1 when storing.
    m_loadMap.push_back({nullptr, 0, nullptr});
}

CArchive::~CArchive()
{
    // Only a storing archive that still has its file flushes here. Close and Abort clear m_pFile,
    // so neither lets the destructor write again.
    if (m_pFile && !m_bLoading && m_bFlushOnDelete) {
        try {
            Flush();
        } catch (CException* e) {
            e->Delete();
        }
    }
}

void CArchive::Throw(int cause) const
{
    AfxThrowArchiveException(cause, m_pFile ? m_pFile->GetFilePath().GetString() : nullptr);
}

// Serves bytes from m_buffer and refills it with one file read of m_nBufSize bytes when it runs
// dry. A file read that returns 0 ends the loop, leaving done below nMax.
UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    if (!m_bLoading)
        Throw(CArchiveException::writeOnly);
    if (!m_pFile)
        Throw(CArchiveException::genericException);
    if (nMax == 0)
        return 0;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    auto* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        if (m_nPos >= m_buffer.size()) {
            UINT want = nMax - done;
            // With the default 4096 bytes, a request of 10000 on an empty buffer reads straight
            // into the caller's memory, while one of 100 refills the buffer first.
            if (want >= m_nBufSize) {
                // Large reads bypass the buffer.
                UINT n = m_pFile->Read(out + done, want);
                done += n;
                if (n == 0)
                    break;
                continue;
            }
            m_buffer.resize(m_nBufSize);
            UINT n = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_nBufSize));
            // Shrinking to n keeps m_buffer.size() as the end of valid data, which IsBufferEmpty,
            // Flush and GetBytesLeft rely on.
            m_buffer.resize(n);
            m_nPos = 0;
            if (n == 0)
                break;
        }
        size_t n = std::min<size_t>(nMax - done, m_buffer.size() - m_nPos);
        memcpy(out + done, m_buffer.data() + m_nPos, n);
        m_nPos += n;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CArchive::ReadExactly(void* lpBuf, UINT nCount)
{
    // Every typed extraction comes through here, so a short read throws endOfFile instead of
    // leaving a partly filled value.
    if (Read(lpBuf, nCount) != nCount)
        Throw(CArchiveException::endOfFile);
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    if (m_bLoading)
        Throw(CArchiveException::readOnly);
    if (!m_pFile)
        Throw(CArchiveException::genericException);
    if (nMax == 0)
        return;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    // The buffer never grows past m_nBufSize. With 4096 bytes, 4000 held plus 200 new flushes the
    // 4000 and keeps the 200, while 4000 held plus 5000 flushes and then writes the 5000 directly.
    if (m_buffer.size() + nMax > m_nBufSize) {
        Flush();
        if (nMax >= m_nBufSize) {
            m_pFile->Write(lpBuf, nMax);
            return;
        }
    }
    auto* in = static_cast<const BYTE*>(lpBuf);
    m_buffer.insert(m_buffer.end(), in, in + nMax);
}

void CArchive::Flush()
{
    if (!m_pFile)
        return;
    // Read-ahead bytes not yet consumed are given back by seeking the file back. For example, with
    // 4096 buffered and 100 consumed, it seeks back 3996, leaving the file where the caller
    // stopped reading.
    if (m_bLoading) {
        size_t unread = m_buffer.size() - m_nPos;
        m_buffer.clear();
        m_nPos = 0;
        if (unread)
            m_pFile->Seek(-static_cast<LONGLONG>(unread), CFile::current);
        return;
    }
    if (!m_buffer.empty()) {
        // Cleared first, so a failing write is not repeated by the destructor.
        std::vector<BYTE> pending;
        pending.swap(m_buffer);
        // The swap left m_buffer with no room, so room for the next writes is taken again here.
        m_buffer.reserve(m_nBufSize);
        m_pFile->Write(pending.data(), static_cast<UINT>(pending.size()));
    }
}

void CArchive::Close()
{
    Flush();
    // With m_pFile cleared, the destructor skips its flush and any later Read or Write throws
    // genericException.
    m_pFile = nullptr;
}

void CArchive::Abort()
{
    // Buffered bytes are dropped without a write or a seek.
    m_buffer.clear();
    m_nPos = 0;
    m_pFile = nullptr;
}

// Copies the value's bytes as they lie in memory; no byte swapping is done, whatever the mode.
template <typename T>
CArchive& CArchive::Put(T value)
{
    Write(&value, sizeof(value));
    return *this;
}

template <typename T>
CArchive& CArchive::Get(T& value)
{
    ReadExactly(&value, sizeof(value));
    return *this;
}

CArchive& CArchive::operator<<(char ch) { return Put(ch); }
// wchar_t goes out as a WORD, and int and UINT as LONG and DWORD, so each stored width is fixed;
// the matching extractions read those same widths back.
CArchive& CArchive::operator<<(wchar_t ch) { return Put(static_cast<WORD>(ch)); }
CArchive& CArchive::operator<<(BYTE by) { return Put(by); }
CArchive& CArchive::operator<<(short w) { return Put(w); }
CArchive& CArchive::operator<<(WORD w) { return Put(w); }
CArchive& CArchive::operator<<(int i) { return Put(static_cast<LONG>(i)); }
CArchive& CArchive::operator<<(UINT u) { return Put(static_cast<DWORD>(u)); }
CArchive& CArchive::operator<<(LONG l) { return Put(l); }
CArchive& CArchive::operator<<(DWORD dw) { return Put(dw); }
CArchive& CArchive::operator<<(LONGLONG dwdw) { return Put(dwdw); }
CArchive& CArchive::operator<<(ULONGLONG dwdw) { return Put(dwdw); }
CArchive& CArchive::operator<<(float f) { return Put(f); }
CArchive& CArchive::operator<<(double d) { return Put(d); }

CArchive& CArchive::operator>>(bool& b)
{
    BYTE by;
    Get(by);
    // Any non-zero byte reads as true.
    b = by != 0;
    return *this;
}
CArchive& CArchive::operator>>(char& ch) { return Get(ch); }
CArchive& CArchive::operator>>(wchar_t& ch)
{
    WORD w;
    Get(w);
    ch = static_cast<wchar_t>(w);
    return *this;
}
CArchive& CArchive::operator>>(BYTE& by) { return Get(by); }
CArchive& CArchive::operator>>(short& w) { return Get(w); }
CArchive& CArchive::operator>>(WORD& w) { return Get(w); }
CArchive& CArchive::operator>>(int& i)
{
    LONG l;
    Get(l);
    i = static_cast<int>(l);
    return *this;
}
CArchive& CArchive::operator>>(UINT& u)
{
    DWORD dw;
    Get(dw);
    u = static_cast<UINT>(dw);
    return *this;
}
CArchive& CArchive::operator>>(LONG& l) { return Get(l); }
CArchive& CArchive::operator>>(DWORD& dw) { return Get(dw); }
CArchive& CArchive::operator>>(LONGLONG& dwdw) { return Get(dwdw); }
CArchive& CArchive::operator>>(ULONGLONG& dwdw) { return Get(dwdw); }
CArchive& CArchive::operator>>(float& f) { return Get(f); }
CArchive& CArchive::operator>>(double& d) { return Get(d); }

ULONGLONG CArchive::GetBytesLeft() const
{
    // A storing archive answers 0.
    if (!m_bLoading || !m_pFile)
        return 0;
    const ULONGLONG nLength = m_pFile->GetLength();
    const ULONGLONG nPosition = m_pFile->GetPosition();
    // The unconsumed part of the buffer plus what lies between the file's position and its length;
    // a position at or past the end adds 0.
    return (m_buffer.size() - m_nPos) + (nLength > nPosition ? nLength - nPosition : 0);
}

void CArchive::WriteCount(DWORD_PTR dwCount)
{
    // Example: 100 is one WORD, and 70000 is 0xFFFF followed by the DWORD 70000. 0xFFFF itself
    // takes the longer form, because a reader takes that word as the marker.
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
        return;
    }
    *this << static_cast<WORD>(0xFFFF);
    if (static_cast<ULONGLONG>(dwCount) < 0xFFFFFFFFull) {
        *this << static_cast<DWORD>(dwCount);
        return;
    }
    *this << static_cast<DWORD>(0xFFFFFFFF) << static_cast<ULONGLONG>(dwCount);
}

DWORD_PTR CArchive::ReadCount()
{
    WORD w;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    DWORD dw;
    *this >> dw;
    if (dw != 0xFFFFFFFF)
        return dw;
    ULONGLONG qw;
    *this >> qw;
    // A 64-bit count that does not fit DWORD_PTR throws instead of being cut short.
    if (qw > static_cast<DWORD_PTR>(-1))
        Throw(CArchiveException::genericException);
    return static_cast<DWORD_PTR>(qw);
}

void CArchive::MapObject(const CObject* pOb)
{
    // Loading appends an object entry, taking the next index just as ReadObject would. Storing
    // gives the object the next index unless it has one already, so a repeated call takes no
    // second index.
    if (m_bLoading)
        m_loadMap.push_back({nullptr, 0, const_cast<CObject*>(pOb)});
    else if (pOb && m_storeMap.emplace(pOb, m_nMapCount).second)
        ++m_nMapCount;
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    if (m_bLoading)
        Throw(CArchiveException::readOnly);
    if (!pClassRef || pClassRef->m_wSchema == kNoSchema)
        Throw(CArchiveException::badClass);
    // Classes and objects share m_storeMap and one run of indices, which matches the single
    // m_loadMap on the loading side.
    auto found = m_storeMap.find(pClassRef);
    if (found != m_storeMap.end()) {
        DWORD index = found->second;
        // Example: index 5 gives the word 0x8005, while index 0x7FFF or more takes 0x7FFF and then
        // a DWORD with the top bit set.
        if (index < wBigObjectTag)
            *this << static_cast<WORD>(wClassTag | index);
        else
            *this << wBigObjectTag << static_cast<DWORD>(dwBigClassTag | index);
        return;
    }
    *this << wNewClassTag;
    pClassRef->Store(*this);
    // The new class takes the next index only after its name is written; ReadClass appends its
    // entry at the same point.
    m_storeMap.emplace(pClassRef, m_nMapCount++);
}

void CArchive::WriteObject(const CObject* pOb)
{
    if (m_bLoading)
        Throw(CArchiveException::readOnly);
    if (!pOb) {
        *this << wNullTag;
        return;
    }
    auto found = m_storeMap.find(pOb);
    if (found != m_storeMap.end()) {
        DWORD index = found->second;
        // An object reference has no class bit, which is how ReadClass tells it from a class.
        if (index < wBigObjectTag)
            *this << static_cast<WORD>(index);
        else
            *this << wBigObjectTag << index;
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    // The index is taken before Serialize runs, so an object that reaches itself through its
    // members is written as a reference instead of again.
    m_storeMap.emplace(pOb, m_nMapCount++);
    const_cast<CObject*>(pOb)->Serialize(*this);
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    if (!m_bLoading)
        Throw(CArchiveException::writeOnly);
    WORD tag;
    *this >> tag;
    DWORD obTag;
    // A short tag is widened to the 32-bit form: the class bit 0x8000 moves to 0x80000000 and the
    // rest stays the index, so 0x8003 becomes 0x80000003 and 0x0003 stays 3.
    if (tag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = (static_cast<DWORD>(tag & wClassTag) << 16) | (tag & ~wClassTag);

    // Callers that pass no pObTag, such as SerializeClass, cannot take an object reference and get
    // badIndex.
    if (tag != wNewClassTag && !(obTag & dwBigClassTag)) {
        // A reference to an object (or null), not a class.
        if (!pObTag)
            Throw(CArchiveException::badIndex);
        *pObTag = obTag;
        return nullptr;
    }

    CRuntimeClass* pClassRef;
    UINT nSchema;
    if (tag == wNewClassTag) {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        if (!pClassRef)
            Throw(CArchiveException::badClass);
        // The stored schema must equal the class's own, unless the class is marked
        // VERSIONABLE_SCHEMA; then any schema is accepted and handed to the object through
        // GetObjectSchema.
        if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema && !(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
            Throw(CArchiveException::badSchema);
        m_loadMap.push_back({pClassRef, nSchema, nullptr});
    } else {
        DWORD index = obTag & ~dwBigClassTag;
        // Index 0 and object entries are refused, so a class reference can name only a class read
        // earlier.
        if (index == 0 || index >= m_loadMap.size() || !m_loadMap[index].pClass)
            Throw(CArchiveException::badIndex);
        pClassRef = m_loadMap[index].pClass;
        nSchema = m_loadMap[index].nSchema;
    }
    if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested))
        Throw(CArchiveException::badClass);
    // Kept for the object about to be serialized, which fetches it once through GetObjectSchema.
    m_nObjectSchema = nSchema;
    if (pSchema)
        *pSchema = nSchema;
    // 0 tells ReadObject that a class was read, not a reference.
    if (pObTag)
        *pObTag = 0;
    return pClassRef;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, nullptr, &obTag);
    if (!pClassRef) {
        if (obTag == 0)
            return nullptr;
        // A reference must name an object entry read earlier; pointing at a class entry or past
        // the map is badIndex.
        if (obTag >= m_loadMap.size() || m_loadMap[obTag].pClass)
            Throw(CArchiveException::badIndex);
        CObject* pOb = m_loadMap[obTag].pObject;
        if (pClassRefRequested && pOb && !pOb->IsKindOf(pClassRefRequested))
            Throw(CArchiveException::badClass);
        return pOb;
    }
    CObject* pOb = pClassRef->CreateObject();
    if (!pOb)
        Throw(CArchiveException::badClass);
    // The object is entered before Serialize, in the same order as WriteObject, so references to
    // it inside its own data find it.
    m_loadMap.push_back({nullptr, 0, pOb});
    try {
        pOb->Serialize(*this);
    } catch (...) {
        // The half-read object is of no use to anyone; later references to it
        // cannot be read either, since the archive is now broken.
        m_loadMap.back().pObject = nullptr;
        delete pOb;
        throw;
    }
    return pOb;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (m_bLoading)
        ReadClass(pClassRef);
    else
        WriteClass(pClassRef);
}

UINT CArchive::GetObjectSchema()
{
    UINT nSchema = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return nSchema;
}

void CRuntimeClass::Store(CArchive& ar) const
{
    // Writes the schema without the versionable flag, a WORD length and the name's bytes without a
    // terminator.
    auto length = static_cast<WORD>(strlen(m_lpszClassName));
    ar << static_cast<WORD>(m_wSchema & ~VERSIONABLE_SCHEMA) << length;
    ar.Write(m_lpszClassName, length);
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum)
{
    WORD schema;
    WORD length;
    ar >> schema >> length;
    std::string name(length, '\0');
    if (ar.Read(name.data(), length) != length)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    if (pwSchemaNum)
        *pwSchemaNum = schema;
    // The class is found by its name alone; the schema read is passed back for ReadClass to
    // compare.
    return FromName(name.c_str());
}

namespace {

// String length prefix: a byte, or 0xFF and a word, or 0xFFFF and a dword.
// UTF-16 text is marked by 0xFF 0xFFFE in front.
void WriteStringLength(CArchive& ar, size_t length, bool wide)
{
    if (wide)
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFE);
    // Example: a UTF-16 string of 300 characters is written as 0xFF, 0xFFFE, 0xFF, then 300 as a
    // WORD, then its characters.
    if (length < 0xFF) {
        ar << static_cast<BYTE>(length);
        return;
    }
    ar << static_cast<BYTE>(0xFF);
    // 0xFFFE and 0xFFFF serve as markers in this word, so only lengths below 0xFFFE fit in it.
    if (length < 0xFFFE) {
        ar << static_cast<WORD>(length);
        return;
    }
    ar << static_cast<WORD>(0xFFFF);
    if (length < 0xFFFFFFFF) {
        ar << static_cast<DWORD>(length);
        return;
    }
    ar << static_cast<DWORD>(0xFFFFFFFF) << static_cast<ULONGLONG>(length);
}

ULONGLONG ReadStringLength(CArchive& ar, bool& wide)
{
    wide = false;
    BYTE b;
    ar >> b;
    if (b < 0xFF)
        return b;
    WORD w;
    ar >> w;
    // 0xFFFE in the first word marks UTF-16, and the length prefix then starts over with a byte.
    if (w == 0xFFFE) {
        wide = true;
        ar >> b;
        if (b < 0xFF)
            return b;
        ar >> w;
    }
    if (w < 0xFFFF)
        return w;
    DWORD dw;
    ar >> dw;
    if (dw < 0xFFFFFFFF)
        return dw;
    ULONGLONG qw;
    ar >> qw;
    return qw;
}

// Reads the characters in pieces, so that a damaged length runs into the end
// of the data instead of allocating whatever it claims.
template <typename CHAR>
std::basic_string<CHAR> ReadChars(CArchive& ar, ULONGLONG count)
{
    // Beyond this, the count could not be passed as the int length used to build the string.
    if (count > 0x7FFFFFFF)
        AfxThrowArchiveException(CArchiveException::genericException);
    // A length beyond the data runs into its end at once, without taking
    // memory for characters that are not there.
    if (count * sizeof(CHAR) > ar.GetBytesLeft()) {
        // What remains is read off, so the archive stands at the end of its data when endOfFile is
        // thrown.
        BYTE rest[4096];
        while (ar.Read(rest, sizeof(rest)) != 0) {
        }
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.GetFile() ? ar.GetFile()->GetFilePath().GetString() : nullptr);
    }
    std::basic_string<CHAR> text;
    constexpr size_t kPiece = 65536;
    // Each pass grows the string by at most 65536 characters and reads into the new part; a short
    // read means the data ended early.
    while (text.size() < count) {
        size_t n = std::min<size_t>(kPiece, static_cast<size_t>(count) - text.size());
        size_t at = text.size();
        text.resize(at + n);
        UINT bytes = static_cast<UINT>(n * sizeof(CHAR));
        if (ar.Read(text.data() + at, bytes) != bytes)
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.GetFile() ? ar.GetFile()->GetFilePath().GetString() : nullptr);
    }
    return text;
}

template <typename STRING>
void ReadString(CArchive& ar, STRING& str)
{
    bool wide;
    ULONGLONG length = ReadStringLength(ar, wide);
    if (wide) {
        std::wstring text = ReadChars<wchar_t>(ar, length);
        // Either kind of stored text can be read into either string type; STRING's constructor
        // from the other string type does any conversion.
        str = STRING(CStringW(text.c_str(), static_cast<int>(text.size())));
    } else {
        std::string text = ReadChars<char>(ar, length);
        str = STRING(CStringA(text.c_str(), static_cast<int>(text.size())));
    }
}

} // namespace

CArchive& operator<<(CArchive& ar, const CStringW& str)
{
    // The prefix counts characters, while the bytes that follow are twice as many for UTF-16: 3
    // characters take 6 bytes.
    WriteStringLength(ar, static_cast<size_t>(str.GetLength()), true);
    ar.Write(str.GetString(), static_cast<UINT>(str.GetLength() * sizeof(wchar_t)));
    return ar;
}

CArchive& operator>>(CArchive& ar, CStringW& str)
{
    ReadString(ar, str);
    return ar;
}

CArchive& operator<<(CArchive& ar, const CStringA& str)
{
    WriteStringLength(ar, static_cast<size_t>(str.GetLength()), false);
    ar.Write(str.GetString(), static_cast<UINT>(str.GetLength()));
    return ar;
}

CArchive& operator>>(CArchive& ar, CStringA& str)
{
    ReadString(ar, str);
    return ar;
}

CArchive& operator<<(CArchive& ar, const wchar_t* psz)
{
    return ar << CStringW(psz);
}

CArchive& operator<<(CArchive& ar, const char* psz)
{
    return ar << CStringA(psz);
}

CArchive& operator<<(CArchive& ar, const CObject* pOb)
{
    ar.WriteObject(pOb);
    return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& pOb)
{
    // Any class is accepted here; the caller checks the object's type.
    pOb = ar.ReadObject(nullptr);
    return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb)
{
    pOb = ar.ReadObject(nullptr);
    return ar;
}
