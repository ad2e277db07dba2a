/*
 * Checks write_style_file from the outside: the bytes it leaves, the mode and links it replaces,
 * the messages it logs and the reason it gives on failure. Each test gets a fresh temporary folder
 * and compares its entries, so a leftover hidden file shows. While they live, file_size_limit cuts
 * writes short, scoped_umask sets the umask, and mode_watch records each mode change and sync and
 * can refuse fchmod. A case whose mode can't be set on this machine is skipped, not failed.
 */
#include "preset_files.h"
#include "style_file_writing.h"

#include "file_size_limit.h"
#include "message_capture.h"
#include "mode_watch.h"
#include "qstring_printer.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <string>

namespace {

// The file's own bits; QFileInfo's user flags say what this user may do instead.
mode_t mode_of(QString const& path)
{
    struct stat status {};
    // Masking with 07777 keeps the set-ID and sticky bits and drops the file type, so a file set
    // to 04755 reads back 04755. A failed stat gives mode_t(-1), which matches none of the tested
    // modes.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : mode_t(-1);
}

bool set_mode(QString const& path, mode_t mode)
{
    // chmod takes any bit, set-ID and sticky included, where QFile::setPermissions has a flag for
    // none of them.
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Sets the process-wide umask for its lifetime and puts the earlier one back when destroyed;
// copying is deleted so the restore happens once.
class scoped_umask {
public:
    explicit scoped_umask(mode_t mask) : saved(::umask(mask)) {}
    ~scoped_umask() { ::umask(saved); }

    scoped_umask(scoped_umask const&) = delete;
    scoped_umask& operator=(scoped_umask const&) = delete;

private:
    mode_t saved;
};

class style_file_writing : public ::testing::Test {
protected:
    QStringList entries() const { return every_entry(folder.path()); }

    // Each test gets its own empty folder; reason is filled by write_style_file when it fails.
    QTemporaryDir folder;
    message_capture messages;
    QString reason;
};

TEST_F(style_file_writing, writes_utf8_and_replaces_a_longer_file_keeping_its_permissions)
{
    QString const path = folder.filePath(QStringLiteral("Café.costyle"));
    // The old file is longer than the new text, so a tail left by writing in place without
    // truncating would show.
    ASSERT_TRUE(write_file(path, QByteArray(200, 'x')));
    QFile::Permissions const permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));

    EXPECT_TRUE(write_style_file(path, QStringLiteral("<SL>Café</SL>\n"), reason));
    // The é must come out as its two UTF-8 bytes, so the text is encoded as UTF-8.
    EXPECT_EQ(read_file(path), QByteArray("<SL>Caf\xc3\xa9</SL>\n"));
    // The user flags depend on who runs the test, so only the owner, group and other flags are
    // compared.
    EXPECT_EQ(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser), permissions);
    // One entry only: no hidden file is left beside the style.
    EXPECT_EQ(entries(), QStringList(QStringLiteral("Café.costyle")));
    EXPECT_EQ(messages.lines(), QStringList(QStringLiteral("info: Wrote '%1'").arg(path)));
}

TEST_F(style_file_writing, a_missing_folder_gives_the_reason)
{
    QString const path = folder.filePath(QStringLiteral("missing/a.costyle"));
    EXPECT_FALSE(write_style_file(path, QStringLiteral("<SL/>\n"), reason));
    // The reason is the system's text for a missing folder, and nothing is logged.
    EXPECT_EQ(reason, QStringLiteral("No such file or directory"));
    EXPECT_EQ(messages.lines(), QStringList());
}

// As on a full disk: the write breaks off, and what was there stays whole.
TEST_F(style_file_writing, a_failed_write_leaves_the_folder_as_it_was)
{
    QByteArray const old(3000, 'o');
    // 4000 characters against a 2048-byte limit: the write stops at 2048 of 4000 bytes, the
    // numbers the warning must carry.
    QString const text(4000, QLatin1Char('n'));
    for (bool const replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "replacing" : "new");
        QString const path =
            folder.filePath(replacing ? QStringLiteral("keep.costyle") : QStringLiteral("new.costyle"));
        if (replacing) {
            ASSERT_TRUE(write_file(path, old));
        }
        QStringList const before = entries();
        // A fresh capture for each round, so the second round's check sees only its own warning.
        message_capture const this_write;
        {
            file_size_limit const full(2048);
            EXPECT_FALSE(write_style_file(path, text, reason));
        }
        EXPECT_EQ(reason, QStringLiteral("File too large"));
        EXPECT_EQ(entries(), before);
        // A new file must not appear even partly written, and a replaced one keeps all 3000 old
        // bytes.
        EXPECT_EQ(read_file(path), replacing ? old : QByteArray());
        EXPECT_EQ(this_write.lines(),
                  QStringList(QStringLiteral("warning: Error writing '%1': Only wrote 2048 of 4000 bytes").arg(path)));
    }
}

// A link at the style's path is replaced itself; what it points to is never written.
TEST_F(style_file_writing, a_link_is_replaced_not_followed)
{
    QString const target = folder.filePath(QStringLiteral("target"));
    ASSERT_TRUE(write_file(target, "target"));
    // Three kinds of link: to a regular file, to nothing, and to a device where any write through
    // the link would fail.
    struct {
        char const* name;
        QString points_to;
    } const cases[] = {
        {"to_file.costyle", target},
        {"dangling.costyle", folder.filePath(QStringLiteral("nothing"))},
        {"full.costyle", QStringLiteral("/dev/full")},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const path = folder.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(QFile::link(c.points_to, path));
        EXPECT_TRUE(write_style_file(path, QStringLiteral("<SL/>\n"), reason));
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_EQ(read_file(path), QByteArray("<SL/>\n"));
    }
    EXPECT_EQ(read_file(target), QByteArray("target"));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("nothing"))));
}

// The hidden file beside it must fit wherever the style's own name fits.
TEST_F(style_file_writing, writes_every_name_length_the_folder_takes)
{
    QString const suffix = QStringLiteral(".costyle");
    // Names of 232, 240 and 255 encoded bytes; 255 is the usual name limit on Linux file systems,
    // and the last case reaches it with 85 characters of three UTF-8 bytes each.
    struct {
        char const* label;
        QString name;
        int bytes;
    } const cases[] = {
        {"232 bytes", QString(232 - suffix.size(), QLatin1Char('a')) + suffix, 232},
        {"240 bytes", QString(240 - suffix.size(), QLatin1Char('b')) + suffix, 240},
        {"255 bytes", QString(255 - suffix.size(), QLatin1Char('c')) + suffix, 255},
        {"85 letters of 3 bytes", QString(85, QChar(0x6F22)), 255},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.label);
        // Checks that the case really has the byte length its label gives before writing.
        ASSERT_EQ(QFile::encodeName(c.name).size(), c.bytes);
        QString const path = folder.filePath(c.name);
        // The first text creates the file and the second replaces it, so both are tried at each
        // length.
        for (QString const& text : {QStringLiteral("<SL>new</SL>\n"), QStringLiteral("<SL>replacing</SL>\n")}) {
            EXPECT_TRUE(write_style_file(path, text, reason)) << reason.toStdString();
            EXPECT_EQ(read_file(path), text.toUtf8());
            EXPECT_EQ(entries(), QStringList(c.name));
        }
        // Removed so the next case's entry check sees only its own name.
        QFile::remove(path);
    }
}

// Run as root, the user flags would turn 0444 into 0644; set-ID and sticky
// bits have no flag at all.
TEST_F(style_file_writing, a_replaced_file_keeps_exactly_its_mode)
{
    for (mode_t const mode : {0444, 0460, 0600, 0755, 04755, 02755, 01777, 07777}) {
        SCOPED_TRACE(octal(mode));
        QString const path = folder.filePath(QStringLiteral("%1.costyle").arg(mode, 0, 8));
        ASSERT_TRUE(write_file(path, "old"));
        ASSERT_TRUE(set_mode(path, mode));
        // Not every file system or user may set every bit.
        if (mode_of(path) != mode)
            continue;
        EXPECT_TRUE(write_style_file(path, QStringLiteral("<SL/>\n"), reason)) << reason.toStdString();
        EXPECT_EQ(octal(mode_of(path)), octal(mode));
    }
}

// A link's target is not what is replaced, so its mode is not taken over.
TEST_F(style_file_writing, a_new_file_or_a_replaced_link_gets_what_the_umask_leaves)
{
    QString const target = folder.filePath(QStringLiteral("target"));
    ASSERT_TRUE(write_file(target, "target"));
    // The target's 0755 differs from every umask result below, so taking its mode over would show.
    ASSERT_TRUE(set_mode(target, 0755));
    for (mode_t const mask : {022, 027, 077}) {
        SCOPED_TRACE(octal(mask));
        QString const new_path = folder.filePath(QStringLiteral("new %1.costyle").arg(mask, 0, 8));
        QString const link_path = folder.filePath(QStringLiteral("link %1.costyle").arg(mask, 0, 8));
        ASSERT_TRUE(QFile::link(target, link_path));
        scoped_umask const umask(mask);
        for (QString const& path : {new_path, link_path}) {
            SCOPED_TRACE(path.toStdString());
            EXPECT_TRUE(write_style_file(path, QStringLiteral("<SL/>\n"), reason)) << reason.toStdString();
            // For example mask 027 gives 0666 & ~027 = 0640, for the new file and the replaced
            // link alike.
            EXPECT_EQ(octal(mode_of(path)), octal(0666 & ~mask));
        }
    }
    EXPECT_EQ(octal(mode_of(target)), octal(0755));
}

// Someone who opens the hidden file keeps what its mode let them do then;
// with umask 0 a file made with the default mode could be read by anyone.
TEST_F(style_file_writing, the_new_bytes_are_never_in_a_file_with_a_bit_the_old_one_lacks)
{
    for (mode_t const mask : {0, 022}) {
        scoped_umask const umask(mask);
        for (mode_t const mode : {0600, 0640, 0444, 0664, 04750}) {
            SCOPED_TRACE(octal(mask) + " " + octal(mode));
            QString const path = folder.filePath(QStringLiteral("%1 %2.costyle").arg(mask).arg(mode, 0, 8));
            ASSERT_TRUE(write_file(path, "old"));
            ASSERT_TRUE(set_mode(path, mode));
            if (mode_of(path) != mode)
                continue;
            mode_watch const watch;
            EXPECT_TRUE(write_style_file(path, QStringLiteral("<SL/>\n"), reason)) << reason.toStdString();
            // At least one state must be seen, or the loop below would pass without checking
            // anything.
            ASSERT_FALSE(watch.seen().empty());
            // Each recorded mode may hold only bits the old mode has: with old 0640, a seen 0644
            // leaves 0004 and fails.
            for (open_file_state const& state : watch.seen())
                EXPECT_EQ(octal(state.mode & 0777 & ~mode), "0")
                    << octal(state.mode) << " at " << state.size << " bytes";
            // The last recorded state must carry the whole old mode, set-ID bits included.
            EXPECT_EQ(octal(watch.seen().back().mode), octal(mode)) << "before the bytes were synced";
            EXPECT_EQ(octal(mode_of(path)), octal(mode));
        }
    }
}

// As on a share mounted for another owner: a file renamed over couldn't
// keep the old mode, so the old file is written in place and keeps it.
TEST_F(style_file_writing, a_file_system_that_refuses_modes_still_takes_the_style)
{
    scoped_umask const umask(022);
    struct {
        char const* name;
        mode_t old_mode; // 0 for a new file
        // The mode expected afterwards; a new file gets 0666 less the umask 022, that is 0644.
        mode_t given;
    } const cases[] = {
        {"group writable.costyle", 0664, 0664},
        {"set-ID.costyle", 04750, 04750},
        {"new.costyle", 0, 0644},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Without root's rights a write clears a set-user-ID bit, which this file system would not let back.
        if ((c.old_mode & S_ISUID) && ::geteuid() != 0)
            continue;
        QString const path = folder.filePath(QString::fromLatin1(c.name));
        if (c.old_mode != 0) {
            ASSERT_TRUE(write_file(path, "old"));
            ASSERT_TRUE(set_mode(path, c.old_mode));
            if (mode_of(path) != c.old_mode)
                continue;
        }
        message_capture const this_write;
        {
            // Every fchmod fails with EPERM while this lives.
            mode_watch const refusing(EPERM);
            EXPECT_TRUE(write_style_file(path, QStringLiteral("<SL/>\n"), reason)) << reason.toStdString();
        }
        EXPECT_EQ(read_file(path), QByteArray("<SL/>\n"));
        EXPECT_EQ(octal(mode_of(path)), octal(c.given));
        EXPECT_EQ(this_write.lines(), QStringList(QStringLiteral("info: Wrote '%1'").arg(path)));
        // No entry whose name contains .part is left behind.
        EXPECT_EQ(entries().filter(QStringLiteral(".part")), QStringList());
    }
}

}
