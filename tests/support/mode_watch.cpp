/*
 * Replaces fchmod, fchown, fsetxattr, fsync, the xattr reads, fallocate, lstat and fcntl with
 * versions that make the system call themselves, so they can look first and refuse. All of them
 * read one global settings record, which a mode_watch resets and switches on when built and resets
 * again when destroyed, so outside a watch they pass straight through. see records the file's
 * state before a change or sync; refused sets errno and refuses only while watching. Each watch
 * replaces the shared settings, so only one holds at a time.
 */
#include "mode_watch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <utility>

namespace {

// Defaults mean no refusal; watching gates every refusal and every record.
struct watch_settings {
    bool watching = false;
    int mode_refusal = 0;
    int group_refusal = 0;
    int owner_refusal = 0;
    int acl_refusal = 0;
    bool clears_set_group_id = false;
    int sync_refusal = 0;
    int syncs_to_refuse = 0;
    int reservation_refusal = 0;
    QByteArray refused_lookup;
    int lookup_refusal = 0;
    int lock_refusal = 0;
    std::function<void(int)> look;
};

watch_settings settings;
// Filled by see and cleared only by the constructor, so seen() still holds the states after a
// watch ends.
std::vector<open_file_state> states;

void see(int handle)
{
    struct stat now {};
    if (!settings.watching || ::fstat(handle, &now) != 0)
        return;
    // Only permission, set-ID and sticky bits are kept, so 0100644 is stored as 0644.
    states.push_back(open_file_state{mode_t(now.st_mode & 07777), now.st_size, now.st_uid, now.st_gid});
    if (settings.look)
        settings.look(handle);
}

bool refused(int error)
{
    if (!settings.watching || error == 0)
        return false;
    // errno is set here so each override can simply return -1.
    errno = error;
    return true;
}

bool is_acl(char const* name)
{
    // Compares the first 17 characters, the prefix's whole length.
    return std::strncmp(name, "system.posix_acl_", 17) == 0;
}

// Only a file system without ACLs refuses to read them.
bool refused_reading(char const* name)
{
    // Only the error set by without_acls makes reads fail; refuse_acls with another error leaves
    // reading alone.
    return is_acl(name) && refused(settings.acl_refusal == ENOTSUP ? ENOTSUP : 0);
}

}

// These take the place of the C library's functions for the whole test
// program, libraries included, so the code under test calls them unchanged.
extern "C" int fchmod(int handle, mode_t mode)
{
    see(handle);
    if (refused(settings.mode_refusal))
        return -1;
    if (settings.watching && settings.clears_set_group_id)
        mode &= ~mode_t(S_ISGID);
    // The system call is made directly so the override does not call itself.
    return int(::syscall(SYS_fchmod, handle, mode));
}

extern "C" int fchown(int handle, uid_t owner, gid_t group)
{
    see(handle);
    // -1 means that part stays, so only a part actually being changed can be refused.
    if ((group != gid_t(-1) && refused(settings.group_refusal))
        || (owner != uid_t(-1) && refused(settings.owner_refusal)))
        return -1;
    return int(::syscall(SYS_fchown, handle, owner, group));
}

extern "C" int fsetxattr(int handle, char const* name, void const* value, size_t size, int flags)
{
    see(handle);
    if (is_acl(name) && refused(settings.acl_refusal))
        return -1;
    return int(::syscall(SYS_fsetxattr, handle, name, value, size, flags));
}

extern "C" ssize_t getxattr(char const* path, char const* name, void* value, size_t size)
{
    if (refused_reading(name))
        return -1;
    return ::syscall(SYS_getxattr, path, name, value, size);
}

extern "C" ssize_t fgetxattr(int handle, char const* name, void* value, size_t size)
{
    if (refused_reading(name))
        return -1;
    return ::syscall(SYS_fgetxattr, handle, name, value, size);
}

extern "C" int fsync(int handle)
{
    see(handle);
    // The count goes down only on a refusal: refuse_syncs(EIO, 2) fails the next two syncs made
    // while watching.
    if (settings.syncs_to_refuse > 0 && refused(settings.sync_refusal)) {
        --settings.syncs_to_refuse;
        return -1;
    }
    return int(::syscall(SYS_fsync, handle));
}

// As the kernel does on a write: the set-user-ID bit goes, and the
// set-group-ID bit where the group may execute.
void clear_set_ids(int handle)
{
    struct stat now {};
    if (::fstat(handle, &now) != 0)
        return;
    // For example 06755 becomes 0755, while 02745, whose group may not execute, stays 02745.
    mode_t cleared = now.st_mode & 07777 & ~mode_t(S_ISUID);
    if (now.st_mode & S_IXGRP)
        cleared &= ~mode_t(S_ISGID);
    ::syscall(SYS_fchmod, handle, cleared);
}

extern "C" int fallocate(int handle, int flags, off_t offset, off_t length)
{
    if (settings.watching && settings.reservation_refusal != 0) {
        clear_set_ids(handle);
        errno = settings.reservation_refusal;
        return -1;
    }
    return int(::syscall(SYS_fallocate, handle, flags, offset, length));
}

extern "C" int lstat(char const* path, struct stat* status)
{
    if (settings.refused_lookup == path && refused(settings.lookup_refusal))
        return -1;
    // newfstatat with AT_SYMLINK_NOFOLLOW looks at a link itself, as lstat does.
    return int(::syscall(SYS_newfstatat, AT_FDCWD, path, status, AT_SYMLINK_NOFOLLOW));
}

// Every command's argument is one word, a number or a pointer.
extern "C" int fcntl(int handle, int command, ...)
{
    va_list arguments;
    va_start(arguments, command);
    // One pointer-sized word is taken whatever the command and passed on unchanged.
    void* const argument = va_arg(arguments, void*);
    va_end(arguments);
    // Only open-file-description locks are refused.
    if (command == F_OFD_SETLK && refused(settings.lock_refusal))
        return -1;
    return int(::syscall(SYS_fcntl, handle, command, argument));
}

mode_watch::mode_watch(int refusal)
{
    states.clear();
    // Settings left from before are discarded, along with earlier states.
    settings = watch_settings();
    settings.mode_refusal = refusal;
    settings.watching = true;
}

mode_watch::~mode_watch()
{
    settings = watch_settings();
}

void mode_watch::refuse_group(int error)
{
    settings.group_refusal = error;
}

void mode_watch::refuse_owner(int error)
{
    settings.owner_refusal = error;
}

void mode_watch::clear_set_group_id()
{
    settings.clears_set_group_id = true;
}

void mode_watch::refuse_acls(int error)
{
    settings.acl_refusal = error;
}

void mode_watch::without_acls()
{
    settings.acl_refusal = ENOTSUP;
}

void mode_watch::refuse_syncs(int error, int count)
{
    settings.sync_refusal = error;
    settings.syncs_to_refuse = count;
}

void mode_watch::refuse_reservations(int error)
{
    settings.reservation_refusal = error;
}

void mode_watch::refuse_lookups(QByteArray const& path, int error)
{
    settings.refused_lookup = path;
    settings.lookup_refusal = error;
}

void mode_watch::refuse_locks(int error)
{
    settings.lock_refusal = error;
}

void mode_watch::on_change(std::function<void(int handle)> look)
{
    settings.look = std::move(look);
}

std::vector<open_file_state> const& mode_watch::seen() const
{
    return states;
}
