#pragma once

#include <QString>

namespace varo {

// Takes a write lock on the whole open file `handle` for as long as that
// open file lives (an open file description lock, which another writer of
// this program waits for even in the same process). Waits a few seconds
// at most for the holder; returns the reason where the file stays in use
// or can't be locked, else an empty text. A file system without locks
// gives no lock and no failure.
QString lock_whole_file(int handle);

}
