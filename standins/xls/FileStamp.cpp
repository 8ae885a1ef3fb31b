/*
 * Builds a FileStamp from the platform's file metadata, either by path or from an open handle with
 * a size the caller supplies. Both return nothing when the system query fails. On Windows the
 * identity is the creation time, elsewhere the inode number. Write times stay in the platform's
 * unit: 100 ns ticks on Windows, nanoseconds elsewhere.
 */
#include "FileStamp.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace xls {

std::optional<FileStamp> FileStamp::Of(const std::filesystem::path& path) {
#ifdef _WIN32
  // One query for all, in 100 ns steps (the C runtime's stat counts whole seconds).
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  // Joins the two 32-bit halves, high shifted left by 32; high 1 and low 5 give 4294967301.
  auto value = [](DWORD high, DWORD low) { return (uint64_t{high} << 32) | low; };
  return FileStamp{value(data.nFileSizeHigh, data.nFileSizeLow),
                   static_cast<int64_t>(value(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime)),
                   value(data.ftCreationTime.dwHighDateTime, data.ftCreationTime.dwLowDateTime)};
#else
  struct stat data;
  if (stat(path.c_str(), &data) != 0) return std::nullopt;
  return FileStamp{static_cast<uint64_t>(data.st_size),
                   static_cast<int64_t>(data.st_mtim.tv_sec) * 1000000000 + data.st_mtim.tv_nsec,
                   static_cast<uint64_t>(data.st_ino)};
#endif
}

std::optional<FileStamp> FileStamp::Of(const fileio::PositionedFile& file, uint64_t size) {
#ifdef _WIN32
  FILE_BASIC_INFO data;
  if (!GetFileInformationByHandleEx(file.native(), FileBasicInfo, &data, sizeof data)) return std::nullopt;
  // The handle query carries no size, so the caller's size is used as given.
  return FileStamp{size, data.LastWriteTime.QuadPart, static_cast<uint64_t>(data.CreationTime.QuadPart)};
#else
  struct stat data;
  if (fstat(file.native(), &data) != 0) return std::nullopt;
  return FileStamp{size, static_cast<int64_t>(data.st_mtim.tv_sec) * 1000000000 + data.st_mtim.tv_nsec,
                   static_cast<uint64_t>(data.st_ino)};
#endif
}

}  // namespace xls
