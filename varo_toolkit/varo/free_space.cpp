/*
 * Estimates whether an overwrite fits by rounding the new size up to whole blocks. Unless the file
 * system copies on write, it subtracts the blocks the file already holds, which st_blocks counts
 * in 512-byte units.
 */
#include "varo/free_space.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>

#include <linux/magic.h>

namespace varo {

namespace {

constexpr long zfs_magic = 0x2fc12fc1;
constexpr long bcachefs_magic = 0xca451a4e;

bool copies_on_write(int handle)
{
    struct statfs kind {};
    if (::fstatfs(handle, &kind) != 0)
        return false;
    long const type = long(kind.f_type);
    return type == long(BTRFS_SUPER_MAGIC) || type == zfs_magic || type == bcachefs_magic;
}

qint64 rounded_up(qint64 size, qint64 block)
{
    return (size + block - 1) / block * block;
}

}

bool has_room_to_overwrite(int handle, qint64 size)
{
    struct statvfs disk {};
    struct stat file {};
    if (::fstatvfs(handle, &disk) != 0 || ::fstat(handle, &file) != 0 || disk.f_blocks == 0)
        return true;
    qint64 const block = qint64(disk.f_frsize != 0 ? disk.f_frsize : disk.f_bsize);
    qint64 needed = rounded_up(size, block);
    if (!copies_on_write(handle))
        needed -= qint64(file.st_blocks) * 512;
    // For example, a size of 5000 with 4096-byte blocks needs 8192 bytes, and a file already
    // holding 16 blocks of 512 bytes cancels that to 0, so the answer is yes.
    return needed <= 0 || qint64(disk.f_bavail) * block >= needed;
}

}
