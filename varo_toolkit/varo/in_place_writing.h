#pragma once

#include "varo/whole_file.h"

namespace varo {

class access_keeper;

// Makes `data` the whole content of the open file `handle`, from its start,
// hands back the set-ID bits that writing clears, and syncs it. A write
// that meets the end of the disk stops short and tells how far it got.
whole_file_result write_contents(int handle, QByteArray const& data, access_keeper& access);

// Writes `data` over the regular file at `path` itself, where a file
// renamed over it couldn't be its exact twin: it stays the same file, with
// its owner, group, mode, ACL, other names and extended attributes. One
// writer at a time: the file is locked while it is read and written, and
// where another holds it longer than a few seconds it is left as it is.
// Where the disk reports too little room nothing is written; else the
// space is reserved and the old bytes kept, so that where a write, the
// truncation or the sync fails they and the old length are put back. Only
// where that fails too, and the bytes differ or can't be known, does the
// reason say the file may be changed. Set-ID bits the system clears are
// handed back on every way out. A reader may see the file half-written
// meanwhile. A file that can't be opened for reading and writing, or
// can't be held in memory, is left as it is.
whole_file_result write_in_place(QString const& path, QByteArray const& data, access_keeper& access);

}
