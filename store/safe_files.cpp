#include "store/safe_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace tg::store {

namespace {

// Keeps errno across the clean-up that follows a failure.
class SavedErrno {
  public:
    SavedErrno() : value_(errno) {}
    ~SavedErrno() { errno = value_; }
    SavedErrno(const SavedErrno&) = delete;
    SavedErrno& operator=(const SavedErrno&) = delete;

  private:
    int value_;
};

// A name for a new file beside `base` that no other writer of this process or another picks.
QByteArray temporary_name(const QByteArray& base) {
    static std::atomic<unsigned> counter{0};
    return '.' + base + '.' + QByteArray::number(::getpid()) + '-' + QByteArray::number(++counter) + ".tmp";
}

}  // namespace

void FileHandle::reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

bool FileHandle::close() {
    if (fd_ < 0) return true;
    return ::close(std::exchange(fd_, -1)) == 0;
}

FileHandle open_regular_file(const QString& path) {
    if (path.isEmpty()) {
        errno = ENOENT;
        return {};
    }
    // Without O_NONBLOCK the open of a named pipe waits for a writer.
    FileHandle file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat status {};
    if (!file || ::fstat(file.get(), &status) != 0) return {};
    if (!S_ISREG(status.st_mode)) {
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        return {};
    }
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags >= 0) ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);
    return file;
}

QByteArray read_up_to(int fd, qint64 limit, bool& ok) {
    QByteArray bytes;
    ok = true;
    constexpr qint64 block = 64 * 1024;
    while (bytes.size() < limit) {
        const qint64 want = std::min(block, limit - bytes.size());
        const qsizetype at = bytes.size();
        bytes.resize(at + want);
        const ssize_t got = ::read(fd, bytes.data() + at, static_cast<std::size_t>(want));
        if (got < 0 && errno == EINTR) {
            bytes.resize(at);
            continue;
        }
        bytes.resize(at + std::max<ssize_t>(got, 0));
        if (got < 0) ok = false;
        if (got <= 0) break;
    }
    return bytes;
}

ssize_t FileCalls::do_write(int fd, const void* data, std::size_t size) const {
    return write ? write(fd, data, size) : ::write(fd, data, size);
}

int FileCalls::do_fsync(int fd) const {
    return fsync ? fsync(fd) : ::fsync(fd);
}

int FileCalls::do_rename(int from_dir, const char* from, int to_dir, const char* to, unsigned flags) const {
    return rename ? rename(from_dir, from, to_dir, to, flags)
                  : ::renameat2(from_dir, from, to_dir, to, flags);
}

bool write_all(const FileCalls& calls, int fd, QByteArrayView bytes) {
    const char* at = bytes.data();
    std::size_t left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = calls.do_write(fd, at, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = ENOSPC;  // a write that makes no progress would loop for ever
            return false;
        }
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

int rename_no_replace(const FileCalls& calls, int from_dir, const char* from, int to_dir, const char* to) {
    if (calls.do_rename(from_dir, from, to_dir, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system without the flag: check, then rename.
    struct stat status {};
    if (::fstatat(to_dir, to, &status, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    if (errno != ENOENT) return -1;
    return calls.do_rename(from_dir, from, to_dir, to, 0);
}

QString failure_reason(int error) {
    switch (error) {
        case 0:
            return {};
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return QStringLiteral("ディスクの空きが足りません｡");
        case EACCES:
        case EPERM:
            return QStringLiteral("権限がありません｡");
        case EROFS:
            return QStringLiteral("読み取り専用の場所です｡");
        case ELOOP:
            return QStringLiteral("リンクになっています｡");
        case EWOULDBLOCK:
            return QStringLiteral("別のプログラムが保存中です｡");
        case EBUSY:
        case ETXTBSY:
            return QStringLiteral("別のプログラムが使用中です｡");
        case not_a_file_error:
            return QStringLiteral("通常のファイルではありません(パイプや装置)｡");
        case EIO:
            return QStringLiteral("ディスクの読み書きに失敗しました｡");
        case ENOENT:
            return QStringLiteral("フォルダまたはファイルがありません｡");
        case EISDIR:
            return QStringLiteral("同じ名前のフォルダがあります｡");
        case ENOTEMPTY:
        case EEXIST:
            return QStringLiteral("ほかのファイルが入っています｡");
        case ENOTDIR:
            return QStringLiteral("途中の名前がフォルダではありません｡");
        case ENAMETOOLONG:
            return QStringLiteral("名前が長すぎます｡");
        default:
            return QStringLiteral("エラー: %1").arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

QString with_reason(const QString& message, int error) {
    const QString reason = failure_reason(error);
    return reason.isEmpty() ? message : message + QLatin1Char('\n') + reason;
}

bool is_replace_leftover(const QByteArray& name) {
    if (!name.startsWith('.') || !name.endsWith(".tmp")) return false;
    const QByteArray inner = name.mid(1, name.size() - 5);  // "<base>.<pid>-<n>"
    const qsizetype dot = inner.lastIndexOf('.');
    const qsizetype dash = inner.lastIndexOf('-');
    if (dot <= 0 || dash < dot + 2 || dash == inner.size() - 1) return false;
    bool pid_ok = false, n_ok = false;
    inner.mid(dot + 1, dash - dot - 1).toUInt(&pid_ok);
    inner.mid(dash + 1).toUInt(&n_ok);
    return pid_ok && n_ok;
}

int clear_replace_leftovers(const QString& path) {
    const QFileInfo info(path);
    const QByteArray prefix = '.' + QFile::encodeName(info.fileName()) + '.';
    FileHandle dir(::open(QFile::encodeName(info.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const int own = dir ? ::dup(dir.get()) : -1;
    DIR* listing = own < 0 ? nullptr : ::fdopendir(own);
    if (listing == nullptr) {
        if (own >= 0) ::close(own);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix) || !is_replace_leftover(name)) continue;
        const QByteArray rest = name.mid(prefix.size());
        const pid_t pid = static_cast<pid_t>(rest.left(rest.indexOf('-')).toUInt());
        // Only a writer that has ended leaves a leftover; a running one is still writing it.
        if (pid == ::getpid() || (pid > 0 && (::kill(pid, 0) == 0 || errno != ESRCH))) continue;
        struct stat status {};
        if (::fstatat(dir.get(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && ::unlinkat(dir.get(), name.constData(), 0) == 0)
            ++removed;
    }
    ::closedir(listing);
    return removed;
}

bool replace_file(const QString& path, QByteArrayView bytes, const FileCalls& calls, SpecialTarget special) {
    if (path.isEmpty()) {
        errno = ENOENT;
        return false;
    }
    QString target = path;
    struct stat status {};
    const bool exists = ::stat(QFile::encodeName(path).constData(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (exists && !S_ISREG(status.st_mode) && special == SpecialTarget::refuse) {
        errno = not_a_file_error;
        return false;
    }
    if (exists && !S_ISREG(status.st_mode)) {
        FileHandle stream(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
        return stream && write_all(calls, stream.get(), bytes) && stream.close();
    }
    if (exists) {
        // The file a link names is replaced, not the link.
        const QString resolved = QFileInfo(path).canonicalFilePath();
        if (!resolved.isEmpty()) target = resolved;
    }

    clear_replace_leftovers(target);
    const QFileInfo info(target);
    const QByteArray base = QFile::encodeName(info.fileName());
    FileHandle dir(::open(QFile::encodeName(info.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir) return false;
    const QByteArray temporary = temporary_name(base);
    FileHandle file(::openat(dir.get(), temporary.constData(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666));
    if (!file) return false;
    const auto fail = [&] {
        const SavedErrno keep;
        file.reset();
        ::unlinkat(dir.get(), temporary.constData(), 0);
        return false;
    };
    if (exists && ::fchmod(file.get(), status.st_mode & 07777) != 0) return fail();
    if (!write_all(calls, file.get(), bytes) || calls.do_fsync(file.get()) != 0) return fail();
    struct stat written {};
    if (::fstat(file.get(), &written) != 0) return fail();
    if (written.st_size != bytes.size()) {
        errno = EIO;
        return fail();
    }
    if (!file.close()) return fail();
    if (calls.do_rename(dir.get(), temporary.constData(), dir.get(), base.constData(), 0) != 0) return fail();
    calls.do_fsync(dir.get());  // the new name on the disk as well; the file is whole either way
    return true;
}

}  // namespace tg::store
