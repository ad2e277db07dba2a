#include "varo/in_place_writing.h"

#include "varo/access_keeper.h"

#include <QFile>
#include <QtDebug>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varo {

namespace {

using step = whole_file_result::step;

// Closed on every way out; once the bytes are synced, closing has nothing
// left to report.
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

QString read_all(int handle, QByteArray& bytes)
{
    struct stat status {};
    if (::fstat(handle, &status) != 0)
        return qt_error_string(errno);
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("Not a regular file");
    char block[65536];
    for (;;) {
        ssize_t const count = ::pread(handle, block, sizeof block, off_t(bytes.size()));
        if (count == 0)
            return QString();
        if (count > 0)
            bytes.append(block, int(count));
        else if (errno != EINTR)
            return qt_error_string(errno);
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

void put_back(QString const& path, int handle, QByteArray const& old, access_keeper& access, whole_file_result& result)
{
    whole_file_result const restored = write_contents(handle, old, access);
    if (restored.done())
        return;
    qWarning("Could not put back the old bytes of '%s': %s", qUtf8Printable(path), qUtf8Printable(restored.reason));
    result.reason +=
        QStringLiteral("; the file may be changed, as its old bytes could not be put back: ") + restored.reason;
}

}

whole_file_result write_contents(int handle, QByteArray const& bytes, access_keeper& access)
{
    qint64 const written = write_at_start(handle, bytes);
    if (written < bytes.size())
        return whole_file_result{step::write, written > 0 ? written : -1, qt_error_string(errno)};
    if (::ftruncate(handle, off_t(bytes.size())) != 0)
        return whole_file_result{step::finish, written, qt_error_string(errno)};
    access.after_bytes(handle);
    if (::fsync(handle) != 0)
        return whole_file_result{step::finish, written, qt_error_string(errno)};
    return whole_file_result{step::none, written, QString()};
}

whole_file_result write_in_place(QString const& path, QByteArray const& data, access_keeper& access)
{
    file_handle const file(open_for_writing(QFile::encodeName(path)));
    if (file.get() < 0)
        return whole_file_result{step::create, -1, qt_error_string(errno)};
    QByteArray old;
    QString const unreadable = read_all(file.get(), old);
    if (!unreadable.isEmpty())
        return whole_file_result{step::create, -1, unreadable};
    if (!reserve(file.get(), data.size()))
        return whole_file_result{step::write, -1, qt_error_string(errno)};
    whole_file_result result = write_contents(file.get(), data, access);
    if (!result.done())
        put_back(path, file.get(), old, access, result);
    access.report();
    return result;
}

}
