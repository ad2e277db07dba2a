/*
 * Tries a non-blocking open file description write lock on the whole file, retrying every 10 ms
 * until a 5 second deadline. A file system that reports no lock support counts as success with no
 * lock held. A lock still held elsewhere at the deadline, or any other error, returns the system's
 * reason.
 */
#include "varo/file_lock.h"

#include <QtDebug>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <thread>

namespace varo {

namespace {

// Another writer holds a file only while it writes one style or pack.
constexpr std::chrono::seconds longest_wait{5};
constexpr std::chrono::milliseconds retry_interval{10};

bool held_elsewhere(int error)
{
    return error == EAGAIN || error == EACCES;
}

bool without_locks(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL;
}

}

QString lock_whole_file(int handle)
{
    // Zeroed start and length cover the file from its start to any later end.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    auto const deadline = std::chrono::steady_clock::now() + longest_wait;
    for (;;) {
        if (::fcntl(handle, F_OFD_SETLK, &whole) == 0)
            return QString();
        int const error = errno;
        if (without_locks(error))
            return QString();
        if (!held_elsewhere(error))
            return qt_error_string(error);
        if (std::chrono::steady_clock::now() >= deadline)
            return qt_error_string(error) + QStringLiteral("; the file is in use by another writer");
        std::this_thread::sleep_for(retry_interval);
    }
}

}
