#include "PositionedFile.h"

#include "WriteSeam.h"

#ifdef _WIN32
#include <windows.h>
#include <winternl.h>

// ntdll's transfers at an offset, as the system documents them; Win32 offers them only
// with an OVERLAPPED, at a cost (see transfer).
extern "C" NTSTATUS NTAPI NtReadFile(HANDLE file, HANDLE event, PIO_APC_ROUTINE apc, PVOID apcContext,
                                     PIO_STATUS_BLOCK io, PVOID buffer, ULONG length, PLARGE_INTEGER offset, PULONG key);
extern "C" NTSTATUS NTAPI NtWriteFile(HANDLE file, HANDLE event, PIO_APC_ROUTINE apc, PVOID apcContext,
                                      PIO_STATUS_BLOCK io, PVOID buffer, ULONG length, PLARGE_INTEGER offset, PULONG key);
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
    // Overlapped: each transfer takes its offset (see transfer).
    handle_ = CreateFileW(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED,
                          nullptr);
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

// One transfer at an offset, waited for. The handle is overlapped, so that the transfer is
// the one system call: under Wine a transfer through a synchronous handle also moves its
// file pointer, a second one, as does moving the pointer before it. It is made without an
// event or a completion context: Win32's ReadFile and WriteFile pass the OVERLAPPED as
// one, which costs Wine a round trip to its server for each transfer. Wine completes a
// disk file's transfer within the call though it answers that it is pending: the status
// block says so, and only a transfer it does not show complete is waited for (as
// GetOverlappedResult does). A PositionedFile belongs to one thread, so that the handle
// signalled is this transfer's.
static NTSTATUS transfer(bool write, void* handle, uint64_t offset, void* data, size_t size, IO_STATUS_BLOCK& io)
{
    constexpr NTSTATUS kPending = static_cast<NTSTATUS>(STATUS_PENDING);
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(offset);
    io.Status = kPending;
    io.Information = 0;
    NTSTATUS status = write ? NtWriteFile(handle, nullptr, nullptr, nullptr, &io, data, static_cast<ULONG>(size), &at, nullptr)
                            : NtReadFile(handle, nullptr, nullptr, nullptr, &io, data, static_cast<ULONG>(size), &at, nullptr);
    if (status == kPending) {
        if (io.Status == kPending)
            WaitForSingleObject(handle, INFINITE);
        status = io.Status;
    }
    return status;
}

bool PositionedFile::read(uint64_t offset, void* data, size_t size) const
{
    IO_STATUS_BLOCK io{};
    return NT_SUCCESS(transfer(false, handle_, offset, data, size, io)) && io.Information == size;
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
    WriteSeam::Made(WriteSeam::Event::Write, offset, size, data);
    IO_STATUS_BLOCK io{};
    const NTSTATUS status = transfer(true, handle_, offset, const_cast<void*>(data), size, io);
    if (NT_SUCCESS(status) && io.Information == size)
        return true;
    // A write cut short by a full disk (or a file-size limit under Wine) reports success with
    // fewer bytes written.
    full_ = (io.Information > 0 && io.Information < size) || (!NT_SUCCESS(status) && noRoom(RtlNtStatusToDosError(status)));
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
    WriteSeam::Made(WriteSeam::Event::Write, offset, size, data);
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
