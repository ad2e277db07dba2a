/*
 * Carries the owner, group, mode and ACL of the regular file at a path over to a newly written
 * file that replaces it. The constructor looks at the path without following links, so a link or
 * missing path counts as new and nothing is carried. creation_mode gives the mode to create the
 * new file with; before_bytes puts the old owner, group, mode and ACL on it and reads them back;
 * after_bytes restores set-ID and sticky bits the file no longer has; report warns of any that
 * stay lost.
 */
#include "varo/access_keeper.h"

#include <QFile>
#include <QtDebug>

#include <acl/libacl.h>
#include <unistd.h>

#include <cerrno>

namespace varo {

namespace {

QString octal(mode_t mode)
{
    return QStringLiteral("%1").arg(mode, 4, 8, QLatin1Char('0'));
}

}

access_keeper::access_keeper(QString const& path) : path(path)
{
    QByteArray const name = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0) {
        // A missing file is simply new; any other lookup failure is kept for lookup_failure.
        if (errno != ENOENT)
            lookup_error = qt_error_string(errno);
        return;
    }
    if (!S_ISREG(status.st_mode))
        return;
    old = status;
    old_acl = acl_get_file(name.constData(), ACL_TYPE_ACCESS);
    // A file system without ACLs has none to hand on.
    acl_unreadable = !old_acl && errno != ENOTSUP;
}

access_keeper::~access_keeper()
{
    if (old_acl)
        acl_free(old_acl);
}

QString const& access_keeper::lookup_failure() const
{
    return lookup_error;
}

bool access_keeper::replaces_file() const
{
    return old.has_value();
}

bool access_keeper::has_other_names() const
{
    return old && old->st_nlink > 1;
}

int access_keeper::creation_mode() const
{
    // Only the old owner bits, so the new file is never more open than the old: old 0640 gives
    // 0600. A new file asks 0666 and the umask trims it.
    return old ? int(old->st_mode & S_IRWXU) : 0666;
}

bool access_keeper::before_bytes(int handle)
{
    if (!old)
        return true;
    // Stops at the first step that fails, in this order.
    return keep_owner_and_group(handle) && keep_access(handle) && has_old_access(handle);
}

void access_keeper::after_bytes(int handle)
{
    set_id_loss.clear();
    mode_t const special = old ? special_bits() : 0;
    struct stat now {};
    // Nothing to do without special bits, or when they are all still there.
    if (special == 0 || ::fstat(handle, &now) != 0 || (now.st_mode & 07000) == special)
        return;
    mode_t const wanted = (now.st_mode & 0777) | special;
    settle(handle, ::fchmod(handle, wanted) == 0, wanted);
}

void access_keeper::report() const
{
    if (!set_id_loss.isEmpty())
        qWarning("Could not keep the permissions of '%s': the mode: %s", qUtf8Printable(path),
                 qUtf8Printable(set_id_loss));
}

bool access_keeper::keep_owner_and_group(int handle) const
{
    struct stat now {};
    if (::fstat(handle, &now) != 0)
        return false;
    if (now.st_uid == old->st_uid && now.st_gid == old->st_gid)
        return true;
    // -1 leaves a part as it is, so only a differing owner or group is changed.
    return ::fchown(handle, now.st_uid == old->st_uid ? uid_t(-1) : old->st_uid,
                    now.st_gid == old->st_gid ? gid_t(-1) : old->st_gid)
           == 0;
}

bool access_keeper::keep_access(int handle) const
{
    if (acl_unreadable)
        return false;
    if (old_acl_is_extended())
        return ::acl_set_fd(handle, old_acl) == 0;
    if (acl_extended_fd(handle) == 1) {
        // What the folder's default ACL lent the new file goes.
        acl_t const acl = acl_from_mode(permission_bits());
        bool const set = ::acl_set_fd(handle, acl) == 0;
        acl_free(acl);
        return set;
    }
    struct stat now {};
    // A mode already right is not set again, so a file system that refuses fchmod still passes
    // here.
    if (::fstat(handle, &now) == 0 && (now.st_mode & 07777) == permission_bits())
        return true;
    return ::fchmod(handle, permission_bits()) == 0;
}

bool access_keeper::has_old_access(int handle) const
{
    struct stat now {};
    return ::fstat(handle, &now) == 0 && now.st_uid == old->st_uid && now.st_gid == old->st_gid
           && (now.st_mode & 07777) == permission_bits() && has_old_acl(handle);
}

bool access_keeper::has_old_acl(int handle) const
{
    if (!old_acl_is_extended()) {
        int const extended = acl_extended_fd(handle);
        // Without an extended old ACL the new file must have none, or its file system has no ACLs
        // at all.
        return extended == 0 || (extended < 0 && errno == ENOTSUP);
    }
    acl_t const now = ::acl_get_fd(handle);
    bool const same = now && acl_cmp(now, old_acl) == 0;
    if (now)
        acl_free(now);
    return same;
}

bool access_keeper::old_acl_is_extended() const
{
    // acl_equiv_mode returns nonzero when the mode bits alone can't express the ACL.
    return old_acl && acl_equiv_mode(old_acl, nullptr) != 0;
}

mode_t access_keeper::permission_bits() const
{
    return old->st_mode & 0777;
}

mode_t access_keeper::special_bits() const
{
    return old->st_mode & 07000;
}

// A change that succeeded is read back: the system may change a mode in
// its own way without an error, as it clears the set-group-ID bit of a file
// whose group the user is not in.
void access_keeper::settle(int handle, bool changed, mode_t wanted)
{
    struct stat now {};
    if (!changed)
        set_id_loss = qt_error_string(errno);
    else if (::fstat(handle, &now) == 0 && (now.st_mode & 07777) != wanted)
        set_id_loss =
            QStringLiteral("the system gave the mode %1 in place of %2").arg(octal(now.st_mode & 07777), octal(wanted));
}

}
