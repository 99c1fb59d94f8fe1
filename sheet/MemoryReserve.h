// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Room held back for Qt. Some of Qt's own allocations do not fail safely when
// memory runs out (a null pointer is used at once), so no step of Qt's starts
// without this much room free: the reserve is let go just before Qt starts,
// paints a page or finishes the file, and taken again after. Memory that runs
// out is then found here, where the sheet can say so and stop, and not in the
// middle of Qt. Only the address space is taken: the block's pages are never touched
// beyond its first byte.

#include <cstddef>
#include <memory>
#include <new>

namespace brivanto::sheet {

class MemoryReserve {
public:
    // Somewhat more than the most that Qt's start, a page or the file's end (the
    // fonts embedded) asks of the system beyond what it gives back; the page
    // streams' large buffers fail safely, with std::bad_alloc.
    static constexpr std::size_t kSize = 8u << 20;

    explicit MemoryReserve(std::size_t size = kSize) : size_(size) {}

    // False when the room is not there.
    bool take() {
        if (!block_)
            block_.reset(new (std::nothrow) char[size_]);
        if (!block_)
            return false;
        // A byte written, which the compiler must keep, and the allocation with it.
        *static_cast<volatile char*>(block_.get()) = 0;
        return true;
    }
    void release() { block_.reset(); }

private:
    std::size_t size_;
    std::unique_ptr<char[]> block_;
};

// Whether `size` bytes of memory could be had now.
inline bool roomFor(std::size_t size) {
    return MemoryReserve(size).take();
}

} // namespace brivanto::sheet
