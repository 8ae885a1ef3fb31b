#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace fileio {

// An open file read and written at offsets, and made durable on request (what a
// commit needs and a stream does not give: a way to wait until the disk has the bytes).
// The path keeps every character (a wide path on Windows). Writes, creations and resizes
// pass the WriteSeam first.
class PositionedFile {
public:
    // ReadWriteAlone: read and written through this file only; others may read it but not
    // write, rename or delete it while it is open (where the system keeps them out, see
    // kOthersKeptOut). ReadOnlyOne: read, and only when no one else has the file open (the
    // opening fails as in use otherwise), nor opens it while it is open here; Claim: the
    // same, and it may be removed through this file (remove). Create: a new file or one
    // emptied; CreateNew: a new file only, where no file of the name is.
    enum class Mode { Read, ReadWrite, ReadWriteAlone, ReadOnlyOne, Claim, Create, CreateNew };
    // Windows refuses what a file's sharing does not allow; POSIX systems have no such sharing.
#ifdef _WIN32
    static constexpr bool kOthersKeptOut = true;
#else
    static constexpr bool kOthersKeptOut = false;
#endif

    PositionedFile() = default;
    ~PositionedFile();
    PositionedFile(const PositionedFile&) = delete;
    PositionedFile& operator=(const PositionedFile&) = delete;

    bool open(const std::filesystem::path& path, Mode mode);
    void close();
    bool isOpen() const;
    uint64_t size() const;
    bool read(uint64_t offset, void* data, size_t size) const;
    bool write(uint64_t offset, const void* data, size_t size);
    // Makes the file this long: cut, or grown with zeros.
    bool resize(uint64_t size);
    // Removes the file open here (in Claim mode), which the path names, and closes it: through
    // this file where the system can, so that a file another program put under the name
    // meanwhile stays.
    bool remove(const std::filesystem::path& path);
    // Returns once everything written so far is on the disk.
    bool sync();
    // Whether the last write or sync that failed found no room: the disk (or the quota, or
    // the size a process may give a file) is full.
    bool full() const { return full_; }
    // Whether the last open failed because another program has the file open in a way
    // that excludes this one (where the system keeps programs out of each other's files).
    bool inUse() const { return inUse_; }
    // The system's handle (a descriptor on POSIX systems), for queries this class does not make.
#ifdef _WIN32
    void* native() const { return handle_; }
#else
    int native() const { return fd_; }
#endif

private:
    bool full_ = false;
    bool inUse_ = false;
#ifdef _WIN32
    void* handle_ = reinterpret_cast<void*>(static_cast<intptr_t>(-1));
#else
    int fd_ = -1;
#endif
};

}
