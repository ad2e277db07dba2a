// Who may open a style or pack that replaces another: the old file's owner,
// group, set-ID bits and ACL are kept, by renaming a twin over it or else by
// writing it in place, and no one who couldn't open the old file can open
// the new bytes at any moment. Root may set any group and take any user's
// place, so most of these run as root, and as the users where it matters.
#include "preset_files.h"
#include "replaced_files.h"

#include "message_capture.h"
#include "mode_watch.h"
#include "other_user.h"
#include "qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <acl/libacl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

bool set_acl(QString const& path, acl_type_t type, char const* text)
{
    acl_t const acl = acl_from_text(text);
    bool const set = acl && acl_set_file(name_of(path).constData(), type, acl) == 0;
    if (acl)
        acl_free(acl);
    return set;
}

std::string acl_text(QString const& path)
{
    acl_t const acl = acl_get_file(name_of(path).constData(), ACL_TYPE_ACCESS);
    if (!acl)
        return "none";
    char* text = acl_to_any_text(acl, nullptr, ',', TEXT_ABBREVIATE | TEXT_NUMERIC_IDS);
    std::string const result = text ? text : "";
    acl_free(text);
    acl_free(acl);
    return result;
}

std::string warnings()
{
    return message_capture::texts(QtWarningMsg).join(QLatin1Char('\n')).toStdString();
}

std::string set_id_warning(QString const& path, char const* reason)
{
    return QStringLiteral("Could not keep the permissions of '%1': the mode: %2")
        .arg(path, QString::fromLatin1(reason))
        .toStdString();
}

class replaced_file_access : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (other_user const& who : everyone)
            if (!may_become(who))
                GTEST_SKIP() << "only root may open files as other users, and only users its namespace maps";
        // Others reach the folders, so only the files' own permissions keep them out.
        ASSERT_EQ(::chmod(name_of(base.path()).constData(), 0755), 0);
        shared = folder(QStringLiteral("shared"), 0, 02775);
        if (::chown(name_of(shared).constData(), uid_t(-1), team) != 0)
            GTEST_SKIP() << "the group " << team << " can't be given here: " << std::strerror(errno);
        ASSERT_EQ(::chmod(name_of(shared).constData(), 02775), 0);
    }

    QString folder(QString const& name, uid_t owner, mode_t mode) const
    {
        QString const path = base.filePath(name);
        EXPECT_TRUE(QDir(base.path()).mkdir(name));
        EXPECT_EQ(::chown(name_of(path).constData(), owner, uid_t(-1)), 0);
        EXPECT_EQ(::chmod(name_of(path).constData(), mode), 0);
        return path;
    }

    QString old_file(QString const& folder, char const* name, mode_t mode, gid_t group, uid_t owner = 0) const
    {
        QString const path = folder + QLatin1Char('/') + QString::fromLatin1(name);
        QFile::remove(path);
        EXPECT_TRUE(write_file(path, "old"));
        EXPECT_EQ(::chown(name_of(path).constData(), owner, group), 0);
        EXPECT_EQ(::chmod(name_of(path).constData(), mode), 0);
        return path;
    }

    // Writes over `path`, as `writer` where given, while `watch` looks on:
    // at every change of the new file, and after it is in place, no one else
    // who couldn't open the old file may open it.
    static QString replace(file_writer const& kind, QString const& path, mode_watch& watch,
                           other_user const* writer = nullptr)
    {
        std::vector<other_user> kept_out;
        for (other_user const& who : everyone)
            if ((!writer || who.user != writer->user) && !may_read(who, name_of(path)))
                kept_out.push_back(who);
        watch.on_change([&kept_out](int handle) {
            QByteArray const file = path_of(handle);
            for (other_user const& who : kept_out)
                EXPECT_FALSE(may_read(who, file)) << "user " << who.user << " opens " << file.constData();
        });
        QString reason;
        {
            std::optional<acting_as> const as =
                writer ? std::optional<acting_as>(std::in_place, *writer) : std::nullopt;
            reason = kind.write(path, new_style);
        }
        watch.on_change({});
        for (other_user const& who : kept_out)
            EXPECT_FALSE(may_read(who, name_of(path))) << "user " << who.user << " reads the new file";
        return reason;
    }

    QTemporaryDir base;
    QString shared;
    message_capture messages;
};

// A folder of the group team with the set-group-ID bit gives new files its
// group; a replaced style keeps the group secret that team can't read. A
// file system without ACLs has none to carry and nothing to report.
TEST_F(replaced_file_access, the_old_group_is_kept)
{
    for (bool const acls : {true, false})
        for (file_writer const& writer : writers)
            for (mode_t const mode : {0640, 02750, 0660}) {
                SCOPED_TRACE(std::string(writer.kind) + " " + octal(mode) + (acls ? "" : " without ACLs"));
                QString const path = old_file(shared, writer.file_name, mode, secret);
                mode_watch watch;
                if (!acls)
                    watch.without_acls();
                EXPECT_EQ(replace(writer, path, watch), "");
                struct stat const now = status_of(path);
                EXPECT_EQ(now.st_gid, secret);
                EXPECT_EQ(octal(now.st_mode), octal(mode));
                EXPECT_EQ(warnings(), "");
            }
}

// As for a group the user is not in: a file renamed over would keep the
// folder's group, so the old file is written in place and stays as it was.
TEST_F(replaced_file_access, a_group_that_cant_be_set_is_kept_by_writing_in_place)
{
    for (file_writer const& writer : writers)
        for (mode_t const mode : {0640, 0664, 02750, 0604, 0644}) {
            SCOPED_TRACE(std::string(writer.kind) + " " + octal(mode));
            QString const path = old_file(shared, writer.file_name, mode, secret);
            ino_t const inode = status_of(path).st_ino;
            message_capture const this_write;
            mode_watch watch;
            watch.refuse_group(EPERM);
            EXPECT_EQ(replace(writer, path, watch), "");
            struct stat const now = status_of(path);
            EXPECT_EQ(now.st_ino, inode);
            EXPECT_EQ(now.st_gid, secret);
            EXPECT_EQ(octal(now.st_mode), octal(mode));
            EXPECT_NE(read_file(path), QByteArray("old"));
            EXPECT_EQ(part_files(shared), QStringList());
            EXPECT_EQ(warnings(), "");
        }
}

// The same without any faking: a user who owns a style of a group they are
// not in, in their own folder and in the team's, where an ACL denies a
// named group what the owning group and others get.
TEST_F(replaced_file_access, a_denial_through_any_named_group_is_kept)
{
    QString const own = folder(QStringLiteral("own"), team_writer.user, 0755);
    struct {
        char const* label;
        QString const& place;
        mode_t old_mode;
        char const* acl;
        bool secret_reads;
    } const cases[] = {
        {"denied to the group", own, 0604, nullptr, false},
        {"the same to group and others", own, 0644, nullptr, true},
        {"denied to the folder's group", shared, 0644, "u::rw-,g::r--,g:4242:---,m::r--,o::r--", true},
        {"denied to another group", shared, 0644, "u::rw-,g::r--,g:4444:---,m::r--,o::r--", true},
    };
    for (file_writer const& writer : writers)
        for (auto const& c : cases) {
            SCOPED_TRACE(std::string(writer.kind) + ", " + c.label);
            QString const path = old_file(c.place, writer.file_name, c.old_mode, secret, team_writer.user);
            if (c.acl && !set_acl(path, ACL_TYPE_ACCESS, c.acl)) {
                // Only a file system without ACLs may leave this case out.
                EXPECT_EQ(errno, ENOTSUP) << std::strerror(errno);
                continue;
            }
            std::string const acl_before = acl_text(path);
            message_capture const this_write;
            mode_watch watch;
            EXPECT_EQ(replace(writer, path, watch, &team_writer), "");
            struct stat const now = status_of(path);
            EXPECT_EQ(now.st_uid, team_writer.user);
            EXPECT_EQ(now.st_gid, secret);
            EXPECT_EQ(octal(now.st_mode), octal(c.old_mode));
            EXPECT_EQ(acl_text(path), acl_before);
            EXPECT_EQ(may_read(secret_member, name_of(path)), c.secret_reads);
            EXPECT_EQ(part_files(c.place), QStringList());
            EXPECT_EQ(warnings(), "");
        }
}

// Run as root (started with sudo, say) in a user's folder, the user keeps
// their style: it is theirs before its first byte. Where root may not
// change owners (a service that drops that right), the style is written in
// place and stays theirs all the same.
TEST_F(replaced_file_access, root_keeps_the_owner)
{
    QString const home = folder(QStringLiteral("home"), colleague.user, 0700);
    for (bool const may_chown : {true, false})
        for (file_writer const& writer : writers)
            for (mode_t const mode : {0600, 04750}) {
                SCOPED_TRACE(std::string(writer.kind) + " " + octal(mode) + (may_chown ? "" : ", without chown"));
                QString const path = old_file(home, writer.file_name, mode, colleague.group, colleague.user);
                ino_t const inode = status_of(path).st_ino;
                message_capture const this_write;
                mode_watch watch;
                if (!may_chown)
                    watch.refuse_owner(EPERM);
                EXPECT_EQ(replace(writer, path, watch), "");
                for (open_file_state const& state : watch.seen())
                    if (state.size > 0) {
                        EXPECT_EQ(state.owner, colleague.user) << "at " << state.size << " bytes";
                        EXPECT_EQ(state.group, colleague.group) << "at " << state.size << " bytes";
                    }
                struct stat const now = status_of(path);
                EXPECT_EQ(now.st_ino == inode, !may_chown) << "renamed over only where it could be a twin";
                EXPECT_EQ(now.st_uid, colleague.user);
                EXPECT_EQ(now.st_gid, colleague.group);
                EXPECT_EQ(octal(now.st_mode), octal(mode));
                EXPECT_TRUE(may_read(colleague, name_of(path)));
                EXPECT_EQ(warnings(), "");
            }
}

// In the team's folder anyone of the team may rename files, but a file
// renamed over would belong to the writer: another user's file is written
// in place, by whoever may write it, and stays theirs. One that can't be
// opened for writing stays byte for byte, with nothing beside it.
TEST_F(replaced_file_access, another_users_file_keeps_its_owner)
{
    QString const home = folder(QStringLiteral("home"), team_member.user, 0700);
    bool const acls = set_acl(home, ACL_TYPE_ACCESS, "u::rwx,u:5004:rwx,g::---,m::rwx,o::---");
    QString const sticky = folder(QStringLiteral("sticky"), 0, 01777);
    struct {
        char const* label;
        QString const& place;
        mode_t mode;
        uid_t owner;
        gid_t group;
        char const* acl;
        char const* reason;
    } const cases[] = {
        {"shared with the writer by an ACL", home, 0600, team_member.user, team_member.group,
         "u::rw-,u:5004:rw-,g::---,m::rw-,o::---", ""},
        {"writable by the team", shared, 0664, team_member.user, team, nullptr, ""},
        {"writable by others, in a sticky folder", sticky, 0646, team_member.user, secret, nullptr, ""},
        {"not writable", shared, 0600, team_member.user, team, nullptr, "Permission denied"},
        {"one's own, read-only", shared, 0444, team_writer.user, team, nullptr, ""},
        {"one's own, read-only, of a group one isn't in", shared, 0444, team_writer.user, secret, nullptr,
         "Permission denied"},
    };
    for (file_writer const& writer : writers)
        for (auto const& c : cases) {
            SCOPED_TRACE(std::string(writer.kind) + ", " + c.label);
            if (c.acl && !acls)
                continue;
            QString const path = old_file(c.place, writer.file_name, c.mode, c.group, c.owner);
            ASSERT_TRUE(!c.acl || set_acl(path, ACL_TYPE_ACCESS, c.acl));
            std::string const acl_before = acl_text(path);
            mode_t const mode_before = status_of(path).st_mode;
            bool const owner_read = may_read(team_member, name_of(path));
            message_capture const this_write;
            mode_watch watch;
            QString const reason = replace(writer, path, watch, &team_writer);
            EXPECT_EQ(reason, QString::fromLatin1(c.reason));
            EXPECT_EQ(read_file(path) == "old", !reason.isEmpty());
            struct stat const now = status_of(path);
            EXPECT_EQ(now.st_uid, c.owner);
            EXPECT_EQ(now.st_gid, c.group);
            EXPECT_EQ(octal(now.st_mode), octal(mode_before));
            EXPECT_EQ(acl_text(path), acl_before);
            EXPECT_EQ(may_read(team_member, name_of(path)), owner_read);
            EXPECT_EQ(part_files(c.place), QStringList());
            EXPECT_EQ(warnings(), "");
        }
}

// Where the folder refuses new files, the user's own style is still theirs
// to write; a new one can't be made.
TEST_F(replaced_file_access, a_folder_that_takes_no_new_files_still_takes_a_replaced_style)
{
    QString const locked = folder(QStringLiteral("locked"), team_writer.user, 0555);
    for (file_writer const& writer : writers) {
        SCOPED_TRACE(writer.kind);
        QString const path = old_file(locked, writer.file_name, 0644, team_writer.group, team_writer.user);
        QString const new_path = locked + QStringLiteral("/new ") + QString::fromLatin1(writer.file_name);
        mode_watch watch;
        EXPECT_EQ(replace(writer, path, watch, &team_writer), "");
        EXPECT_NE(read_file(path), QByteArray("old"));
        EXPECT_EQ(octal(status_of(path).st_mode), octal(0644));
        acting_as const as(team_writer);
        EXPECT_EQ(writer.write(new_path, new_style), "Permission denied");
        EXPECT_FALSE(QFile::exists(new_path));
    }
}

// What the system changes without an error is found by looking at the file.
// A write by anyone but root clears a set-user-ID bit: the owner hands it
// back, another user can't.
TEST_F(replaced_file_access, a_set_id_bit_that_is_not_kept_is_reported)
{
    for (file_writer const& writer : writers) {
        SCOPED_TRACE(writer.kind);
        {
            QString const path = old_file(shared, writer.file_name, 02750, secret);
            message_capture const this_write;
            mode_watch watch;
            watch.clear_set_group_id();
            EXPECT_EQ(writer.write(path, new_style), "");
            EXPECT_EQ(octal(status_of(path).st_mode), octal(0750));
            EXPECT_EQ(warnings(), set_id_warning(path, "the system gave the mode 0750 in place of 2750"));
        }
        {
            QString const path = old_file(shared, writer.file_name, 04775, team, team_member.user);
            message_capture const this_write;
            mode_watch watch;
            EXPECT_EQ(replace(writer, path, watch, &team_writer), "");
            EXPECT_EQ(status_of(path).st_uid, team_member.user);
            EXPECT_EQ(octal(status_of(path).st_mode), octal(0775));
            EXPECT_EQ(warnings(), set_id_warning(path, "Operation not permitted"));
        }
        {
            QString const path = old_file(shared, writer.file_name, 04750, team, team_writer.user);
            QString const other_name = path + QStringLiteral(".link");
            ASSERT_TRUE(::link(name_of(path).constData(), name_of(other_name).constData()) == 0);
            message_capture const this_write;
            mode_watch watch;
            EXPECT_EQ(replace(writer, path, watch, &team_writer), "");
            EXPECT_EQ(octal(status_of(path).st_mode), octal(04750));
            EXPECT_EQ(read_file(other_name), read_file(path));
            EXPECT_EQ(warnings(), "");
            QFile::remove(other_name);
        }
    }
}

// The folder's default ACL lets a colleague read new files; a replaced file
// carries exactly the old one's access ACL instead, and where a file
// renamed over can't, the old file is written in place.
TEST_F(replaced_file_access, the_old_acl_is_carried_and_the_folders_is_not_lent)
{
    if (!set_acl(shared, ACL_TYPE_DEFAULT, "u::rwx,u:5002:r--,g::rwx,m::rwx,o::r-x"))
        GTEST_SKIP() << "the temporary folder's file system has no ACLs: " << std::strerror(errno);
    struct {
        char const* label;
        mode_t old_mode;
        char const* own_acl;
        int group_refusal;
        int acl_refusal;
        bool colleague_reads;
    } const cases[] = {
        {"none of its own", 0640, "u::rw-,g::r--,o::---", 0, 0, false},
        {"its own", 0600, "u::rw-,u:5002:r--,g::---,m::r--,o::---", 0, 0, true},
        {"its own, group not set", 0640, "u::rw-,u:5002:r--,g::r--,m::r--,o::---", EPERM, 0, true},
        {"none of its own, not set", 0640, "u::rw-,g::r--,o::---", 0, EIO, false},
        {"its own, not set", 0600, "u::rw-,u:5002:r--,g::---,m::r--,o::---", 0, EIO, true},
    };
    for (file_writer const& writer : writers)
        for (auto const& c : cases) {
            SCOPED_TRACE(std::string(writer.kind) + ", " + c.label);
            QString const path = old_file(shared, writer.file_name, c.old_mode, secret);
            ASSERT_TRUE(set_acl(path, ACL_TYPE_ACCESS, c.own_acl));
            message_capture const this_write;
            {
                mode_watch watch;
                watch.refuse_group(c.group_refusal);
                watch.refuse_acls(c.acl_refusal);
                EXPECT_EQ(replace(writer, path, watch), "");
            }
            EXPECT_EQ(acl_text(path), c.own_acl);
            EXPECT_EQ(status_of(path).st_gid, secret);
            EXPECT_EQ(may_read(colleague, name_of(path)), c.colleague_reads);
            EXPECT_EQ(warnings(), "");
        }
}

// Two of the team replace a colleague's team style at one moment, one with
// a long style and one with a short one, many times over: the style is
// always one of them whole, and both said it was written.
TEST_F(replaced_file_access, two_writers_leave_one_writers_bytes)
{
    QString const path = old_file(shared, "team.costyle", 0664, team, team_member.user);
    QString const long_style = noise(40010);
    QString const short_style = QStringLiteral("0123456789");
    auto const writing = [&path](QString const& text) {
        return [&path, text] { return writers[0].write(path, text).isEmpty(); };
    };
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(write_file(path, "old"));
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        pid_t const first = start_as(team_writer, gate[0], writing(long_style));
        pid_t const second = start_as(denied_member, gate[0], writing(short_style));
        ASSERT_EQ(::write(gate[1], "go", 2), 2);
        ::close(gate[0]);
        ::close(gate[1]);
        EXPECT_EQ(finished(first), 0);
        EXPECT_EQ(finished(second), 0);
        QByteArray const now = read_file(path);
        ASSERT_TRUE(now == long_style.toLatin1() || now == short_style.toLatin1())
            << now.size() << " bytes, beginning " << now.left(12).toStdString();
    }
    struct stat const now = status_of(path);
    EXPECT_EQ(now.st_uid, team_member.user);
    EXPECT_EQ(octal(now.st_mode), octal(0664));
}

}
