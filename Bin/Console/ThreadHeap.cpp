// The tool's allocator on Windows: every thread allocates from a heap of
// its own.
//
// The C runtime's malloc serves all threads from one heap behind one lock.
// Match games allocate small lists on every move, so with several jobs the
// threads queue on that lock; under Wine a thread that is descheduled while
// holding it stalls all the others, and a match with more jobs than cores
// ran many times slower than with one job per core. A heap per thread is
// only ever contended by a block freed on another thread.
//
// Block layout: a 16-byte header holding the heap the block came from, then
// the caller's bytes, so that any thread can free any block and the bytes
// keep the 16-byte alignment that HeapAlloc gives. A heap is never
// destroyed: blocks of a finished thread may still be in use elsewhere.

#include <cstddef>
#include <new>

#include "Win32/WindowsHeader.h"

namespace {

struct alignas(16) BlockHeader {
    HANDLE hHeap;
};

// The calling thread's heap, made on its first allocation. A plain pointer:
// it needs no destructor at thread exit.
thread_local HANDLE t_hHeap = nullptr;

HANDLE threadHeap() {
    if (t_hHeap == nullptr) {
        t_hHeap = HeapCreate(0, 0, 0);
        if (t_hHeap == nullptr) {
            t_hHeap = GetProcessHeap();
        }
    }
    return t_hHeap;
}

void* allocateBlock(std::size_t size) {
    if (size > static_cast<std::size_t>(-1) - sizeof(BlockHeader)) {
        return nullptr;
    }
    const HANDLE hHeap = threadHeap();
    void* ptrRaw = HeapAlloc(hHeap, 0, sizeof(BlockHeader) + size);
    if (ptrRaw == nullptr) {
        return nullptr;
    }
    BlockHeader* ptrHeader = static_cast<BlockHeader*>(ptrRaw);
    ptrHeader->hHeap = hHeap;
    return ptrHeader + 1;
}

}  // namespace

// Allocates as the standard asks: retry after the new handler, or throw.
void* operator new(std::size_t size) {
    for (;;) {
        void* ptr = allocateBlock(size == 0 ? 1 : size);
        if (ptr != nullptr) {
            return ptr;
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

// Returns a block to the heap it came from, whichever thread frees it.
void operator delete(void* ptr) noexcept {
    if (ptr == nullptr) {
        return;
    }
    BlockHeader* ptrHeader = static_cast<BlockHeader*>(ptr) - 1;
    HeapFree(ptrHeader->hHeap, 0, ptrHeader);
}

void operator delete(void* ptr, std::size_t) noexcept {
    operator delete(ptr);
}

// The array and no-throw forms of the library call the two above.
