// Files read without ever waiting and written whole or not at all.
//
// A reader opens only regular files: a named pipe where a file should be would block the open until
// something writes to it, and a device would never end. A writer writes every byte, forces it to the
// disk and checks each step before anything replaces the file that was there.
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cerrno>
#include <cstddef>
#include <functional>
#include <utility>

namespace tg::store {

// An open file descriptor, closed with the handle.
class FileHandle {
  public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileHandle& operator=(FileHandle&& other) noexcept {
        if (this != &other) reset(std::exchange(other.fd_, -1));
        return *this;
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { reset(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd = -1);
    // Closes the file now; false when the close reports an error (some file systems report a failed
    // write only there).
    bool close();

  private:
    int fd_ = -1;
};

// Opens a regular file for reading without waiting, following links. A named pipe, a device, a
// socket, a folder or a missing file gives an invalid handle.
FileHandle open_regular_file(const QString& path);

// Up to `limit` bytes from the file's current position; `ok` is false after a read error.
QByteArray read_up_to(int fd, qint64 limit, bool& ok);

// The system calls through which files are written and put in place. An empty member stands for the
// system's own call; tests set one to fail the way a disk or a file system does.
struct FileCalls {
    std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
    std::function<int(int fd)> fsync;
    // renameat2(): flags 0, RENAME_NOREPLACE or RENAME_EXCHANGE.
    std::function<int(int from_dir, const char* from, int to_dir, const char* to, unsigned flags)> rename;

    ssize_t do_write(int fd, const void* data, std::size_t size) const;
    int do_fsync(int fd) const;
    int do_rename(int from_dir, const char* from, int to_dir, const char* to, unsigned flags) const;
};

// Writes every byte, going on after short writes and interruptions. False (errno set) on an error.
bool write_all(const FileCalls& calls, int fd, QByteArrayView bytes);

// Renames `from` to `to` only when nothing has that name yet. Where the file system cannot refuse a
// replacement itself, the name is checked first (callers hold the folder's lock).
int rename_no_replace(const FileCalls& calls, int from_dir, const char* from, int to_dir, const char* to);

// What replace_file() does when the target is a named pipe, a device or a socket (or a link to one).
enum class SpecialTarget {
    write_straight,  // the command's outputs: /dev/stdout and pipes are written as a stream
    refuse,          // the windows' saves: a person chose a file, so nothing else is written
};

// errno of a target that is refused for being no regular file.
inline constexpr int not_a_file_error = ENODEV;

// Replaces the file at `path` with `bytes`, whole or not at all: the bytes go to a new file beside
// it, are forced to the disk and checked, and only then does that file take the name. On any failure
// the file that was there stays as it was and nothing is left beside it; false with errno set. A
// link is followed to the file it names, which keeps its permissions. A pipe or a device (such as
// /dev/stdout) is written straight, since nothing can be put in its place, or refused
// (errno not_a_file_error) as `special` says.
bool replace_file(const QString& path, QByteArrayView bytes, const FileCalls& calls = {},
                  SpecialTarget special = SpecialTarget::write_straight);

// The second line of a message after a failed write, deletion or read: why, from the error number
// (a full disk, no permission, a read-only medium, a link, in use by another program, ...).
QString failure_reason(int error);

// `message`, and on a second line the reason for `error` (the message alone when error is 0).
QString with_reason(const QString& message, int error);

// The name .tmp leftovers of replace_file() have beside `base`: ".<base>.<pid>-<n>.tmp".
bool is_replace_leftover(const QByteArray& name);

// Removes the leftovers of replace_file() beside `path` whose process has ended (a write killed
// before its rename). Returns how many were removed.
int clear_replace_leftovers(const QString& path);

}  // namespace tg::store
