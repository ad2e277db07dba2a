#include "varo/in_place_writing.h"

#include "varo/access_keeper.h"
#include "varo/file_lock.h"
#include "varo/free_space.h"

#include <QFile>
#include <QtDebug>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace varo {

namespace {

using step = whole_file_result::step;

// The old bytes are held in one QByteArray, which can't reach 2 GiB.
constexpr qint64 largest_kept = std::numeric_limits<int>::max() - 1024;

// Closed on every way out, which also gives up its lock; once the bytes
// are synced, closing has nothing left to report.
class file_handle {
public:
    explicit file_handle(int handle) : handle(handle) {}
    ~file_handle()
    {
        if (handle >= 0)
            ::close(handle);
    }

    file_handle(file_handle const&) = delete;
    file_handle& operator=(file_handle const&) = delete;

    int get() const { return handle; }

private:
    int handle;
};

// Not blocking, so that something other than a file put at the path
// meanwhile is refused instead of waited on.
int open_for_writing(QByteArray const& name)
{
    int handle;
    do
        handle = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    while (handle < 0 && errno == EINTR);
    return handle;
}

// The file may grow while it is read.
QString read_blocks(int handle, QByteArray& bytes)
{
    char block[65536];
    for (;;) {
        ssize_t const count = ::pread(handle, block, sizeof block, off_t(bytes.size()));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return qt_error_string(errno);
        if (count == 0)
            return QString();
        if (bytes.size() + count > largest_kept)
            return qt_error_string(EFBIG);
        bytes.append(block, int(count));
    }
}

QString read_all(int handle, QByteArray& bytes)
{
    struct stat status {};
    if (::fstat(handle, &status) != 0)
        return qt_error_string(errno);
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("Not a regular file");
    if (status.st_size > largest_kept)
        return qt_error_string(EFBIG);
    try {
        bytes.reserve(int(status.st_size));
        return read_blocks(handle, bytes);
    } catch (std::bad_alloc const&) {
        return qt_error_string(ENOMEM);
    }
}

// Where the file system can, a full disk is met here, before a byte changes.
bool reserve(int handle, qint64 size)
{
    if (size == 0 || ::fallocate(handle, FALLOC_FL_KEEP_SIZE, 0, off_t(size)) == 0)
        return true;
    return errno == EOPNOTSUPP || errno == ENOSYS;
}

// Stops short where the disk runs full; errno then tells why.
qint64 write_at_start(int handle, QByteArray const& bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        ssize_t const count =
            ::pwrite(handle, bytes.constData() + written, size_t(bytes.size() - written), off_t(written));
        if (count > 0)
            written += count;
        else if (count == 0 || errno != EINTR)
            break;
    }
    return written;
}

whole_file_result write_and_cut(int handle, QByteArray const& bytes)
{
    qint64 const written = write_at_start(handle, bytes);
    if (written < bytes.size())
        return whole_file_result{step::write, written > 0 ? written : -1, qt_error_string(errno)};
    if (::ftruncate(handle, off_t(bytes.size())) != 0)
        return whole_file_result{step::finish, written, qt_error_string(errno)};
    return whole_file_result{step::none, written, QString()};
}

QString sync(int handle)
{
    return ::fsync(handle) == 0 ? QString() : qt_error_string(errno);
}

bool holds(int handle, QByteArray const& bytes)
{
    QByteArray now;
    return read_all(handle, now).isEmpty() && now == bytes;
}

// A put-back that fails may still have left the old bytes, as where the
// first write was refused outright; only a failed sync leaves it unknown.
void put_back(QString const& path, int handle, QByteArray const& old, access_keeper& access, whole_file_result& result)
{
    whole_file_result const restored = write_and_cut(handle, old);
    access.after_bytes(handle);
    QString const reason = restored.done() ? sync(handle) : restored.reason;
    if (reason.isEmpty() || (!restored.done() && holds(handle, old)))
        return;
    qWarning("Could not put back the old bytes of '%s': %s", qUtf8Printable(path), qUtf8Printable(reason));
    result.reason += QStringLiteral("; the file may be changed, as its old bytes could not be put back: ") + reason;
}

// Held locked from before the old bytes are read, so they are the bytes
// that are put back.
QString lock_and_read(int handle, QByteArray& old)
{
    QString const busy = lock_whole_file(handle);
    return busy.isEmpty() ? read_all(handle, old) : busy;
}

// Even a refused reservation may clear the set-ID bits.
whole_file_result overwrite(QString const& path, int handle, QByteArray const& data, QByteArray const& old,
                            access_keeper& access)
{
    if (!reserve(handle, data.size())) {
        whole_file_result const refused{step::write, -1, qt_error_string(errno)};
        access.after_bytes(handle);
        return refused;
    }
    whole_file_result result = write_contents(handle, data, access);
    if (!result.done())
        put_back(path, handle, old, access, result);
    return result;
}

}

whole_file_result write_contents(int handle, QByteArray const& bytes, access_keeper& access)
{
    whole_file_result const result = write_and_cut(handle, bytes);
    if (!result.done())
        return result;
    access.after_bytes(handle);
    QString const unsynced = sync(handle);
    if (!unsynced.isEmpty())
        return whole_file_result{step::finish, result.written, unsynced};
    return result;
}

whole_file_result write_in_place(QString const& path, QByteArray const& data, access_keeper& access)
{
    file_handle const file(open_for_writing(QFile::encodeName(path)));
    if (file.get() < 0)
        return whole_file_result{step::create, -1, qt_error_string(errno)};
    QByteArray old;
    QString const refusal = lock_and_read(file.get(), old);
    if (!refusal.isEmpty())
        return whole_file_result{step::create, -1, refusal};
    if (!has_room_to_overwrite(file.get(), data.size()))
        return whole_file_result{step::write, -1, qt_error_string(ENOSPC)};
    whole_file_result const result = overwrite(path, file.get(), data, old, access);
    access.report();
    return result;
}

}
