#pragma once

#include <QtGlobal>

namespace varo {

// Whether the file system of the open file `handle` reports room enough to
// write `size` bytes over the file from its start. A copy-on-write file
// system needs new space for every block written, even over old ones;
// others only for the blocks the file lacks. Where the file system tells
// nothing of its size, the answer is yes.
bool has_room_to_overwrite(int handle, qint64 size);

}
