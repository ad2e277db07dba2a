#pragma once

#include <QString>

#include <sys/acl.h>
#include <sys/stat.h>

#include <optional>

namespace varo {

// Hands who may open a file on to the file written to replace it: its
// owner, its group, its permission bits and its access ACL, and tells
// whether the replacement really got all of them. A file written in place
// keeps them anyway; only its set-ID bits may need handing back.
class access_keeper {
public:
    // Reads what the regular file at `path` allows; a link or a missing
    // file lends nothing, and the new file is made as any new file is.
    explicit access_keeper(QString const& path);
    ~access_keeper();

    access_keeper(access_keeper const&) = delete;
    access_keeper& operator=(access_keeper const&) = delete;

    // Why the system could not tell what is at the path; empty where it
    // could, or where nothing is there.
    QString const& lookup_failure() const;
    // A regular file is at the path.
    bool replaces_file() const;
    // The file has another name, which a replacement would leave on the old bytes.
    bool has_other_names() const;
    // Until its owner, group and ACL are the old file's, a replacement is
    // open to its owner alone: the folder may have lent it others.
    int creation_mode() const;
    // The owner, the group, the ACL and the permission bits, read back:
    // false where the replacement did not get exactly what the old file has.
    bool before_bytes(int handle);
    // A write may clear set-ID bits, so they come after the last byte; the
    // last call tells what the file keeps.
    void after_bytes(int handle);
    // Logs a set-ID bit that could not be kept, once the file is in place.
    void report() const;

private:
    // Each tells whether the system took the change; the result is read
    // back after all of them, as a change may be taken in another form.
    bool keep_owner_and_group(int handle) const;
    bool keep_access(int handle) const;
    bool has_old_access(int handle) const;
    bool has_old_acl(int handle) const;
    bool old_acl_is_extended() const;
    mode_t permission_bits() const;
    mode_t special_bits() const;
    // After a change of the mode that `changed` tells of.
    void settle(int handle, bool changed, mode_t wanted);

    QString path;
    QString lookup_error;
    std::optional<struct stat> old;
    acl_t old_acl = nullptr;
    bool acl_unreadable = false;
    QString set_id_loss;
};

}
