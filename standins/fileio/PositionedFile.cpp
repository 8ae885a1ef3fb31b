#include "PositionedFile.h"

#include "WriteSeam.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fileio {

PositionedFile::~PositionedFile()
{
    close();
}

#ifdef _WIN32

bool PositionedFile::open(const std::filesystem::path& path, Mode mode)
{
    close();
    inUse_ = false;
    const bool creates = mode == Mode::Create || mode == Mode::CreateNew;
    if (creates && !WriteSeam::Allows())
        return false;
    const bool reads = mode == Mode::Read || mode == Mode::ReadOnlyOne || mode == Mode::Claim;
    const DWORD access = (reads ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE) | (mode == Mode::Claim ? DELETE : 0);
    const DWORD share = mode == Mode::ReadWriteAlone                            ? FILE_SHARE_READ
                        : mode == Mode::ReadOnlyOne || mode == Mode::Claim ? 0
                                                                                : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const DWORD disposition = mode == Mode::Create ? CREATE_ALWAYS : mode == Mode::CreateNew ? CREATE_NEW : OPEN_EXISTING;
    handle_ = CreateFileW(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (!isOpen()) {
        const DWORD error = GetLastError();
        inUse_ = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
    }
    return isOpen();
}

void PositionedFile::close()
{
    if (isOpen())
        CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
}

bool PositionedFile::isOpen() const
{
    return handle_ != INVALID_HANDLE_VALUE;
}

uint64_t PositionedFile::size() const
{
    LARGE_INTEGER size{};
    return GetFileSizeEx(handle_, &size) ? static_cast<uint64_t>(size.QuadPart) : 0;
}

// The file pointer is moved and the transfer made without an OVERLAPPED: under Wine an
// OVERLAPPED transfer costs a round trip to the server for its completion, which made each
// of the many small writes of a save several times dearer. A PositionedFile belongs to one thread.
static bool seek(void* handle, uint64_t offset)
{
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(handle, at, nullptr, FILE_BEGIN) != 0;
}

bool PositionedFile::read(uint64_t offset, void* data, size_t size) const
{
    DWORD done = 0;
    return seek(handle_, offset) && ReadFile(handle_, data, static_cast<DWORD>(size), &done, nullptr) && done == size;
}

static bool noRoom(DWORD error)
{
    return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL || error == ERROR_FILE_TOO_LARGE;
}

bool PositionedFile::write(uint64_t offset, const void* data, size_t size)
{
    full_ = false;
    if (!WriteSeam::Allows())
        return false;
    DWORD done = 0;
    WriteSeam::Made(WriteSeam::Event::Write, offset, size);
    if (seek(handle_, offset) && WriteFile(handle_, data, static_cast<DWORD>(size), &done, nullptr) && done == size)
        return true;
    // A write cut short by a full disk (or a file-size limit under Wine) reports success with
    // fewer bytes written.
    full_ = (done > 0 && done < size) || noRoom(GetLastError());
    return false;
}

bool PositionedFile::resize(uint64_t size)
{
    full_ = false;
    if (!WriteSeam::Allows())
        return false;
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    if (SetFileInformationByHandle(handle_, FileEndOfFileInfo, &end, sizeof end)) {
        WriteSeam::Made(WriteSeam::Event::Resize, 0, size);
        return true;
    }
    full_ = noRoom(GetLastError());
    return false;
}

bool PositionedFile::remove(const std::filesystem::path& /*path*/)
{
    if (!WriteSeam::Allows())
        return false;
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    const bool removed = SetFileInformationByHandle(handle_, FileDispositionInfo, &disposition, sizeof disposition);
    close();
    return removed;
}

bool PositionedFile::sync()
{
    if (!WriteSeam::AllowsFlush()) {
        full_ = false;
        return false;
    }
    if (FlushFileBuffers(handle_)) {
        WriteSeam::Made(WriteSeam::Event::Flush);
        return true;
    }
    full_ = noRoom(GetLastError());
    return false;
}

#else

bool PositionedFile::open(const std::filesystem::path& path, Mode mode)
{
    close();
    if ((mode == Mode::Create || mode == Mode::CreateNew) && !WriteSeam::Allows())
        return false;
    const int flags = mode == Mode::Read || mode == Mode::ReadOnlyOne || mode == Mode::Claim ? O_RDONLY
                      : mode == Mode::Create                                              ? O_RDWR | O_CREAT | O_TRUNC
                      : mode == Mode::CreateNew                                           ? O_RDWR | O_CREAT | O_EXCL
                                                                                          : O_RDWR;
    fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    return isOpen();
}

void PositionedFile::close()
{
    if (isOpen())
        ::close(fd_);
    fd_ = -1;
}

bool PositionedFile::isOpen() const
{
    return fd_ >= 0;
}

uint64_t PositionedFile::size() const
{
    struct stat st {};
    return fstat(fd_, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

bool PositionedFile::read(uint64_t offset, void* data, size_t size) const
{
    return pread(fd_, data, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
}

static bool noRoom(int error)
{
    return error == ENOSPC || error == EFBIG || error == EDQUOT;
}

bool PositionedFile::write(uint64_t offset, const void* data, size_t size)
{
    full_ = false;
    if (!WriteSeam::Allows())
        return false;
    // A write may be cut short (the disk filled up, or the file reached the size the process
    // may give it): the rest is written again, which then says why it failed.
    const char* bytes = static_cast<const char*>(data);
    WriteSeam::Made(WriteSeam::Event::Write, offset, size);
    while (size > 0) {
        const ssize_t n = pwrite(fd_, bytes, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            full_ = n < 0 && noRoom(errno);
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
        offset += static_cast<uint64_t>(n);
    }
    return true;
}

bool PositionedFile::resize(uint64_t size)
{
    full_ = false;
    if (!WriteSeam::Allows())
        return false;
    if (ftruncate(fd_, static_cast<off_t>(size)) == 0) {
        WriteSeam::Made(WriteSeam::Event::Resize, 0, size);
        return true;
    }
    full_ = noRoom(errno);
    return false;
}

bool PositionedFile::remove(const std::filesystem::path& path)
{
    if (!WriteSeam::Allows())
        return false;
    // POSIX systems remove by name only: it is removed while it still names this file.
    struct stat open {}, named {};
    const bool same = fstat(fd_, &open) == 0 && lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
                      open.st_ino == named.st_ino;
    const bool removed = same && unlink(path.c_str()) == 0;
    close();
    return removed;
}

bool PositionedFile::sync()
{
    if (!WriteSeam::AllowsFlush()) {
        full_ = false;
        return false;
    }
    if (fsync(fd_) == 0) {
        WriteSeam::Made(WriteSeam::Event::Flush);
        return true;
    }
    full_ = noRoom(errno);
    return false;
}

#endif

}
