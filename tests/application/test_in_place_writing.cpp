// A style or pack written over the old file itself (one with a second
// name, another user's team style) is as safe as one renamed over it: one
// writer at a time, nothing written where the disk has no room, and where
// writing fails the old bytes and mode are put back.
#include "preset_files.h"
#include "replaced_files.h"

#include "file_size_limit.h"
#include "loop_mount.h"
#include "message_capture.h"
#include "mode_watch.h"
#include "other_user.h"
#include "qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace {

QString const in_use = QStringLiteral("Resource temporarily unavailable; the file is in use by another writer");
QString const no_space = QStringLiteral("No space left on device");

QStringList permission_warnings()
{
    return message_capture::texts(QtWarningMsg).filter(QStringLiteral("Could not keep the permissions"));
}

// A file with a second name (a hard link) is written in place, whoever the
// user is, so every name has the new bytes; where writing fails, every name
// keeps the old ones.
class file_with_other_names : public ::testing::Test {
protected:
    // The file at `name` in `place` holding `bytes`, and its second name.
    QString linked_file(char const* name, QByteArray const& bytes, QString const& place = QString())
    {
        QString const path = (place.isEmpty() ? folder.path() : place) + QLatin1Char('/') + QString::fromLatin1(name);
        other_name = path + QStringLiteral(".link");
        QFile::remove(path);
        QFile::remove(other_name);
        EXPECT_TRUE(write_file(path, bytes));
        EXPECT_EQ(::link(name_of(path).constData(), name_of(other_name).constData()), 0);
        return path;
    }

    QTemporaryDir folder;
    QString other_name;
    message_capture messages;
};

TEST_F(file_with_other_names, every_name_gets_the_new_bytes)
{
    for (file_writer const& writer : writers) {
        SCOPED_TRACE(writer.kind);
        QString const path = linked_file(writer.file_name, QByteArray(5000, 'o'));
        EXPECT_EQ(writer.write(path, new_style), "");
        EXPECT_NE(read_file(path), QByteArray(5000, 'o'));
        EXPECT_EQ(read_file(other_name), read_file(path));
        EXPECT_EQ(status_of(path).st_nlink, 2u);
        EXPECT_EQ(status_of(path).st_size, read_file(path).size()) << "a longer old file is cut to the new length";
        EXPECT_EQ(part_files(folder.path()), QStringList());
    }
}

// As on a full disk where space can't be reserved: the write breaks off
// partway, and the old bytes are put back. Putting them back may break off
// too; only where the bytes then differ does the reason say so.
TEST_F(file_with_other_names, a_full_disk_leaves_the_old_bytes)
{
    QByteArray const old(1000, 'o');
    struct {
        char const* label;
        rlim_t limit;
        int new_length;
        int failing_syncs;
        char const* reason;
        bool changed;
    } const cases[] = {
        {"the old bytes fit", 1500, 20000, 0, "File too large", false},
        {"the old bytes don't fit, but were not overwritten", 500, 20000, 0, "File too large", false},
        {"the old bytes don't fit after a shorter file's failed sync", 500, 100, 1,
         "Input/output error; the file may be changed, as its old bytes could not be put back: File too large", true},
    };
    for (file_writer const& writer : writers)
        for (auto const& c : cases) {
            SCOPED_TRACE(std::string(writer.kind) + ", " + c.label);
            QString const path = linked_file(writer.file_name, old);
            QStringList const before = every_entry(folder.path());
            message_capture const this_write;
            QString reason;
            {
                mode_watch watch;
                watch.refuse_syncs(EIO, c.failing_syncs);
                file_size_limit const full(c.limit);
                reason = writer.write(path, noise(c.new_length));
            }
            EXPECT_EQ(reason, QString::fromLatin1(c.reason));
            EXPECT_EQ(read_file(path) != old, c.changed);
            EXPECT_EQ(read_file(other_name), read_file(path));
            EXPECT_EQ(every_entry(folder.path()), before);
            EXPECT_EQ(message_capture::texts(QtWarningMsg).filter(QStringLiteral("Could not put back")).size(),
                      c.changed ? 1 : 0);
        }
}

// The sync tells of a failed write; the old bytes are put back, and where
// that sync fails too, no one can tell what the disk holds.
TEST_F(file_with_other_names, a_failing_sync_leaves_the_old_bytes)
{
    QByteArray const old(1000, 'o');
    struct {
        int failing_syncs;
        char const* reason;
    } const cases[] = {
        {1, "Input/output error"},
        {2, "Input/output error; the file may be changed, as its old bytes could not be put back: Input/output error"},
    };
    for (file_writer const& writer : writers)
        for (auto const& c : cases) {
            SCOPED_TRACE(std::string(writer.kind) + ", " + std::to_string(c.failing_syncs) + " failing");
            QString const path = linked_file(writer.file_name, old);
            message_capture const this_write;
            QString reason;
            {
                mode_watch watch;
                watch.refuse_syncs(EIO, c.failing_syncs);
                reason = writer.write(path, noise(3000));
            }
            EXPECT_EQ(reason, QString::fromLatin1(c.reason));
            EXPECT_EQ(read_file(path), old);
            EXPECT_EQ(read_file(other_name), old);
            EXPECT_EQ(message_capture::texts(QtWarningMsg).filter(QStringLiteral("Could not put back")).size(),
                      c.failing_syncs > 1 ? 1 : 0);
        }
}

// The system clears set-ID bits even at a reservation it refuses, as a full
// disk does; they come back all the same.
TEST_F(file_with_other_names, a_refused_reservation_keeps_the_set_id_bits)
{
    QByteArray const old(1000, 'o');
    for (file_writer const& writer : writers) {
        SCOPED_TRACE(writer.kind);
        QString const path = linked_file(writer.file_name, old);
        ASSERT_EQ(::chmod(name_of(path).constData(), 06770), 0);
        message_capture const this_write;
        QString reason;
        {
            mode_watch watch;
            watch.refuse_reservations(ENOSPC);
            reason = writer.write(path, noise(3000));
        }
        EXPECT_EQ(reason, no_space);
        EXPECT_EQ(read_file(path), old);
        EXPECT_EQ(octal(status_of(path).st_mode), octal(06770));
        EXPECT_EQ(permission_warnings(), QStringList());
    }
}

// Another writer holds the file, here the test itself: the write waits a
// few seconds for it and then leaves the file as it is. A file system
// without locks is written without one.
TEST_F(file_with_other_names, one_writer_at_a_time)
{
    QByteArray const old(1000, 'o');
    struct {
        char const* label;
        int held_ms;
        int lock_refusal;
        QString reason;
    } const cases[] = {
        {"held throughout", -1, 0, in_use},
        {"given up after a moment", 300, 0, QString()},
        {"no locks", 0, ENOLCK, QString()},
    };
    for (file_writer const& writer : writers)
        for (auto const& c : cases) {
            SCOPED_TRACE(std::string(writer.kind) + ", " + c.label);
            QString const path = linked_file(writer.file_name, old);
            int const holder = ::open(name_of(path).constData(), O_RDWR | O_CLOEXEC);
            struct flock whole {};
            whole.l_type = F_WRLCK;
            ASSERT_EQ(::fcntl(holder, F_OFD_SETLK, &whole), 0) << std::strerror(errno);
            std::thread releaser;
            if (c.held_ms > 0)
                releaser = std::thread([holder, &c] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(c.held_ms));
                    ::close(holder);
                });
            QString reason;
            {
                mode_watch watch;
                watch.refuse_locks(c.lock_refusal);
                reason = writer.write(path, noise(3000));
            }
            if (releaser.joinable())
                releaser.join();
            else
                ::close(holder);
            EXPECT_EQ(reason, c.reason);
            EXPECT_EQ(read_file(path) == old, !c.reason.isEmpty());
            EXPECT_EQ(read_file(other_name), read_file(path));
        }
}

// An old file is held in memory to be put back; one too large for that is
// refused instead of ending the program.
TEST_F(file_with_other_names, an_old_file_too_large_to_hold_is_left_as_it_is)
{
    qint64 const size = qint64(5) << 29;
    for (file_writer const& writer : writers) {
        SCOPED_TRACE(writer.kind);
        QString const path = linked_file(writer.file_name, "o");
        if (!QFile::resize(path, size))
            GTEST_SKIP() << "the temporary folder takes no file of " << size << " bytes";
        EXPECT_EQ(writer.write(path, new_style), "File too large");
        EXPECT_EQ(status_of(path).st_size, size);
        EXPECT_EQ(part_files(folder.path()), QStringList());
        QFile::remove(path);
        QFile::remove(other_name);
    }
}

// Where the system can't tell what is at the path (an input/output error
// on a flaky share), whatever is there might be a file that renaming over
// would lose.
TEST(written_file, a_path_the_system_wont_describe_is_left_as_it_is)
{
    QTemporaryDir folder;
    message_capture const messages;
    for (file_writer const& writer : writers) {
        SCOPED_TRACE(writer.kind);
        QString const path = folder.filePath(QString::fromLatin1(writer.file_name));
        ASSERT_TRUE(write_file(path, "old"));
        ino_t const inode = status_of(path).st_ino;
        QString reason;
        {
            mode_watch watch;
            watch.refuse_lookups(name_of(path), EIO);
            reason = writer.write(path, new_style);
        }
        EXPECT_EQ(reason, "Input/output error");
        EXPECT_EQ(read_file(path), "old");
        EXPECT_EQ(status_of(path).st_ino, inode);
        EXPECT_EQ(part_files(folder.path()), QStringList());
    }
}

// Disks that really run full, where the machine lets root mount one.
class full_disk : public file_with_other_names {
protected:
    void SetUp() override
    {
        if (!may_become(team_writer))
            GTEST_SKIP() << "only root may mount disks and take other users' places";
    }

    static void skip_without(loop_mount const& disk)
    {
        if (!disk.failure().isEmpty())
            GTEST_SKIP() << "no disk image can be mounted here: " << disk.failure().toStdString();
    }
};

// Overwriting a block on a copy-on-write disk takes a new one: a disk with
// no room left refuses the write before a byte changes.
TEST_F(full_disk, a_full_copy_on_write_disk_leaves_the_old_bytes)
{
    loop_mount const disk(QStringLiteral("btrfs"), 128);
    skip_without(disk);
    QByteArray const old = noise(40000).toLatin1();
    for (file_writer const& writer : writers) {
        SCOPED_TRACE(writer.kind);
        QString const path = linked_file(writer.file_name, old, disk.folder());
        ::sync();
        disk.fill();
        message_capture const this_write;
        EXPECT_EQ(writer.write(path, noise(40010)), no_space);
        EXPECT_EQ(read_file(path), old);
        EXPECT_EQ(read_file(other_name), old);
        EXPECT_EQ(permission_warnings(), QStringList());
        QFile::remove(disk.folder() + QStringLiteral("/filler"));
        QFile::remove(other_name);
        QFile::remove(path);
    }
}

// The user's own set-ID team style on a full disk: the write is refused
// before a byte, or the set-ID bits, change.
TEST_F(full_disk, a_full_disk_keeps_the_file_and_its_mode)
{
    loop_mount const disk(QStringLiteral("ext4"), 8);
    skip_without(disk);
    QByteArray const old(1000, 'o');
    for (file_writer const& writer : writers) {
        SCOPED_TRACE(writer.kind);
        QString const path = linked_file(writer.file_name, old, disk.folder());
        ASSERT_EQ(::chown(name_of(path).constData(), team_writer.user, team), 0);
        ASSERT_EQ(::chmod(name_of(path).constData(), 06770), 0);
        disk.fill();
        message_capture const this_write;
        QString reason;
        {
            acting_as const as(team_writer);
            reason = writer.write(path, noise(2 << 20));
        }
        EXPECT_EQ(reason, no_space);
        EXPECT_EQ(read_file(path), old);
        EXPECT_EQ(octal(status_of(path).st_mode), octal(06770));
        EXPECT_EQ(permission_warnings(), QStringList());
        QFile::remove(disk.folder() + QStringLiteral("/filler"));
        QFile::remove(other_name);
        QFile::remove(path);
    }
}

}
