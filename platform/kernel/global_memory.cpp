// global_memory.cpp: GlobalAlloc and its kin, a table of blocks behind 16-bit handles.
//
// Blocks never move, so GMEM_MOVEABLE and GMEM_FIXED behave alike; a lock only counts, so
// that GlobalUnlock can say whether the block is still locked. A handle that was freed is
// refused until the table hands it out again, which it does only after every other handle.
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

#include "winbase.h"

namespace {

// Larger blocks than 16-bit Windows could give are refused rather than attempted.
constexpr DWORD kMaxBlockSize = 16u * 1024 * 1024;
constexpr HGLOBAL kFirstHandle = 0x0010;
constexpr HGLOBAL kLastHandle = 0xFFF0;

struct Block {
    std::vector<char> bytes;
    int locks = 0;
};

struct BlockTable {
    std::unordered_map<HGLOBAL, std::unique_ptr<Block>> blocks;
    HGLOBAL next = kFirstHandle;
};

BlockTable& table() {
    static BlockTable t;
    return t;
}

Block* find(HGLOBAL hglb) {
    auto& blocks = table().blocks;
    const auto it = blocks.find(hglb);
    return it == blocks.end() ? nullptr : it->second.get();
}

HGLOBAL freeHandle() {
    BlockTable& t = table();
    const size_t capacity = kLastHandle - kFirstHandle + 1;
    if (t.blocks.size() >= capacity) return 0;
    while (t.blocks.count(t.next) != 0)
        t.next = t.next >= kLastHandle ? kFirstHandle : static_cast<HGLOBAL>(t.next + 1);
    const HGLOBAL handle = t.next;
    t.next = t.next >= kLastHandle ? kFirstHandle : static_cast<HGLOBAL>(t.next + 1);
    return handle;
}

} // namespace

HGLOBAL GlobalAlloc(UINT fuAlloc, DWORD cbAlloc) {
    if (cbAlloc == 0 || cbAlloc > kMaxBlockSize) return 0;
    const HGLOBAL handle = freeHandle();
    if (!handle) return 0;
    (void)fuAlloc; // the bytes start zeroed whether or not GMEM_ZEROINIT asks for it
    try {
        auto block = std::make_unique<Block>();
        block->bytes.resize(cbAlloc);
        table().blocks.emplace(handle, std::move(block));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return handle;
}

LPVOID GlobalLock(HGLOBAL hglb) {
    Block* b = find(hglb);
    if (!b) return nullptr;
    ++b->locks;
    return b->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL hglb) {
    Block* b = find(hglb);
    if (!b || b->locks == 0) return FALSE;
    --b->locks;
    return b->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL hglb) {
    if (!find(hglb)) return hglb;
    table().blocks.erase(hglb);
    return 0;
}

DWORD GlobalSize(HGLOBAL hglb) {
    const Block* b = find(hglb);
    return b ? static_cast<DWORD>(b->bytes.size()) : 0;
}
