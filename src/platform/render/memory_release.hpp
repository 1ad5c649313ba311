#pragma once
// Giving freed memory back to the system. The caches of pictures free blocks
// of many sizes as window sizes come and go; glibc's allocator would keep
// those in its heap for ever (its threshold for mapping large blocks on their
// own rises with each one freed), so the process would keep growing although
// what it holds stays bounded. Elsewhere these do nothing.

namespace rl {

// Once at start: large blocks (pictures) are mapped on their own and go back
// to the system the moment they are freed.
void mapLargeBlocksApart();
// After a cache let go of much: hands free pages of the heap back.
void releaseFreedMemory();

}  // namespace rl
