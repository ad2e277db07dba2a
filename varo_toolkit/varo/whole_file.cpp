#include "varo/whole_file.h"

#include "varo/access_keeper.h"
#include "varo/in_place_writing.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtDebug>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace varo {

namespace {

// In the same folder, so the rename stays within one file system; not named
// after the target, so it fits wherever the target's own name fits. Drawn
// from the system, as processes forked from one program share the state of
// any generator of their own.
QString temporary_path(const QString& path)
{
    return QFileInfo(path).absolutePath()
           + QStringLiteral("/.%1.part").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
}

whole_file_result failure(whole_file_result::step step, qint64 written, const QString& reason)
{
    return whole_file_result{step, written, reason};
}

// rename() replaces a symbolic link itself and the old file in one step.
QString replace(const QString& temporary, const QString& path)
{
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0)
        return qt_error_string(errno);
    return QString();
}

// Opened exclusively, so nothing already at the hidden name is ever written.
int create_exclusive(const QString& temporary, int mode)
{
    int handle;
    do
        handle = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    while (handle < 0 && errno == EINTR);
    return handle;
}

void discard(const QString& temporary)
{
    ::unlink(QFile::encodeName(temporary).constData());
}

// The bytes are on the disk before the rename makes them the file.
whole_file_result write_hidden(int handle, const QString& temporary, const QString& path, const QByteArray& data,
                               access_keeper& access)
{
    whole_file_result result = write_contents(handle, data, access);
    if (::close(handle) != 0 && result.done())
        result = failure(whole_file_result::step::finish, result.written, qt_error_string(errno));
    if (result.done()) {
        const QString reason = replace(temporary, path);
        if (!reason.isEmpty())
            result = failure(whole_file_result::step::finish, result.written, reason);
    }
    if (!result.done()) {
        discard(temporary);
        return result;
    }
    access.report();
    return result;
}

// A folder that takes no new files may still let the user write the file.
whole_file_result write_without_hidden_file(const QString& path, const QByteArray& data, access_keeper& access,
                                            int error)
{
    if (access.replaces_file() && (error == EACCES || error == EPERM))
        return write_in_place(path, data, access);
    return failure(whole_file_result::step::create, -1, qt_error_string(error));
}

}

QString make_folder(const QString& path)
{
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(path).toStdString(), error);
    return error ? qt_error_string(error.value()) : QString();
}

whole_file_result write_whole_file(const QString& path, const QByteArray& data)
{
    access_keeper access(path);
    // Whatever is there might be a file that renaming over would lose.
    if (!access.lookup_failure().isEmpty())
        return failure(whole_file_result::step::create, -1, access.lookup_failure());
    if (access.has_other_names())
        return write_in_place(path, data, access);
    const QString temporary = temporary_path(path);
    const int handle = create_exclusive(temporary, access.creation_mode());
    if (handle < 0)
        return write_without_hidden_file(path, data, access, errno);
    // Renaming over would change more than the bytes.
    if (!access.before_bytes(handle)) {
        ::close(handle);
        discard(temporary);
        return write_in_place(path, data, access);
    }
    return write_hidden(handle, temporary, path, data, access);
}

}
