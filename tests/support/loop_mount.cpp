/*
 * Makes a file system of the given type in an image file under a temporary folder and mounts it
 * there, as root only. reason holds the first failure and is empty only once mounted, which is
 * also what lets the destructor unmount. fill then takes every free block.
 */
#include "loop_mount.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// The command's own complaint, or an empty text where it succeeded.
QString run(QString const& program, QStringList const& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A command still running after 60 seconds, or one that never started, yields the process's
    // own error text.
    if (!process.waitForFinished(60000))
        return program + QStringLiteral(": ") + process.errorString();
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return QString();
    QString const complaint = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return program + QStringLiteral(": ") + (complaint.isEmpty() ? QStringLiteral("failed") : complaint);
}

// Writes `size` bytes at a time until the disk refuses, then smaller runs.
void write_until_full(int handle)
{
    std::vector<char> const block(1 << 20, 'f');
    // Runs go 1 MiB, 128 KiB, 16 KiB and 2 KiB; the next size, 256 bytes, is below 512 and ends
    // the loop.
    for (size_t size = block.size(); size >= 512; size /= 8)
        while (::write(handle, block.data(), size) > 0)
            ;
}

}

loop_mount::loop_mount(QString const& type, int megabytes)
{
    if (::geteuid() != 0) {
        reason = QStringLiteral("only root may mount a file system");
        return;
    }
    QString const image = base.filePath(QStringLiteral("image"));
    QFile file(image);
    // The count is widened to 64 bits before the shift, so large sizes don't overflow int.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(megabytes) << 20)) {
        reason = file.errorString();
        return;
    }
    file.close();
    QDir(base.path()).mkdir(QStringLiteral("mounted"));
    ::chmod(QFile::encodeName(base.path()).constData(), 0755);
    reason = run(QStringLiteral("mkfs.") + type, {QStringLiteral("-q"), image});
    if (reason.isEmpty())
        reason = run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("loop"), image, folder()});
    if (reason.isEmpty())
        ::chmod(QFile::encodeName(folder()).constData(), 0755);
}

loop_mount::~loop_mount()
{
    // A busy mount that won't come off is detached lazily instead.
    if (reason.isEmpty() && !run(QStringLiteral("umount"), {folder()}).isEmpty())
        run(QStringLiteral("umount"), {QStringLiteral("--lazy"), folder()});
}

QString const& loop_mount::failure() const
{
    return reason;
}

QString loop_mount::folder() const
{
    return base.filePath(QStringLiteral("mounted"));
}

void loop_mount::fill() const
{
    QByteArray const name = QFile::encodeName(folder() + QStringLiteral("/filler"));
    // O_APPEND makes each round add after what earlier rounds wrote.
    int const handle = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (handle < 0)
        return;
    // A copy-on-write file system may find more room once the writes are on the disk.
    for (int round = 0; round < 3; ++round) {
        write_until_full(handle);
        ::fsync(handle);
    }
    ::close(handle);
    ::sync();
}
