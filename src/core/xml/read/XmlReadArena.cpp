#include "core/xml/read/XmlReadArena.h"

#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define XML_ARENA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define XML_ARENA_ASAN 1
#endif
#endif

#ifdef XML_ARENA_ASAN
#include <sanitizer/asan_interface.h>
// A freed block is poisoned, so a node used after its release is caught as it would be on the heap.
#define XML_ARENA_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define XML_ARENA_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define XML_ARENA_POISON(block, size) ((void)(block), (void)(size))
#define XML_ARENA_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace {

// Pages of finished documents, kept for the next one: files are read one after another, and
// handing 64 KiB blocks back and forth to the C library would cost page faults each time. The
// number kept is bounded, so a very large file does not pin its memory for good.
constexpr std::size_t kMaxSparePages = 1024;
void* sparePages = nullptr;
std::size_t spareCount = 0;

void* TakePage() {
    if (sparePages != nullptr) {
        void* page = sparePages;
        XML_ARENA_UNPOISON(page, XmlReadArena::kPageSize);
        std::memcpy(&sparePages, page, sizeof(void*));
        --spareCount;
        return page;
    }
    void* page = std::aligned_alloc(XmlReadArena::kPageSize, XmlReadArena::kPageSize);
    if (page == nullptr) throw std::bad_alloc();
    return page;
}

void GiveBackPage(void* page) {
    if (spareCount >= kMaxSparePages) {
        std::free(page);
        return;
    }
    std::memcpy(page, &sparePages, sizeof(void*));
    sparePages = page;
    ++spareCount;
    XML_ARENA_POISON(static_cast<char*>(page) + sizeof(void*), XmlReadArena::kPageSize - sizeof(void*));
}

}  // namespace

std::size_t XmlReadArena::_liveCount = 0;

XmlReadArena::XmlReadArena() {
    ++_liveCount;
    // The way a kept node block goes back (see Poolable::KeepBlockIfAsked).
    static const bool routeSet = [] {
        Poolable::SetBlockRoute(Poolable::kArenaRoute, &XmlReadArena::Free);
        return true;
    }();
    (void)routeSet;
}

XmlReadArena::~XmlReadArena() {
    --_liveCount;
    for (Page* page = _pages; page != nullptr;) {
        Page* next = page->next;
        GiveBackPage(page);
        page = next;
    }
    while (_largeBlocks != nullptr) {
        void* block = _largeBlocks;
        std::memcpy(&_largeBlocks, block, sizeof(void*));
        std::free(block);
    }
    std::free(_text);
}

char* XmlReadArena::ReserveText(std::size_t capacity) {
    std::free(_text);
    _text = static_cast<char*>(std::malloc(capacity + kTextPadding));
    if (_text == nullptr) throw std::bad_alloc();
    _textSize = 0;
    SetTextSize(0);
    return _text;
}

void XmlReadArena::SetTextSize(std::size_t size) {
    _textSize = size;
    for (std::size_t i = 0; i < kTextPadding; ++i) _text[size + i] = kEnd;
}

void XmlReadArena::NewPage() {
    Page* page = static_cast<Page*>(TakePage());
    page->arena = this;
    page->next = _pages;
    _pages = page;
    _free = reinterpret_cast<char*>(page) + kHeaderSize;
    _end = reinterpret_cast<char*>(page) + kPageSize;
}

char* XmlReadArena::AllocateOnNewPage(std::size_t size) {
    if (size > kPageSize - kHeaderSize) throw std::bad_alloc();
    NewPage();
    char* block = _free;
    _free = block + size;
    return block;
}

XmlReadArena& XmlReadArena::Of(const void* block) {
    // Every block lies in a page aligned to the page size, whose header names the arena.
    const Page* page = reinterpret_cast<const Page*>(reinterpret_cast<std::uintptr_t>(block) & ~(kPageSize - 1));
    return *page->arena;
}

void XmlReadArena::Free(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    // A node that died with weak links left keeps its block until the last of them goes.
    if (Poolable::KeepBlockIfAsked(block, size, Poolable::kArenaRoute)) return;
    XmlReadArena& arena = Of(block);
    XML_ARENA_POISON(block, size);
    arena.Release();
}

void XmlReadArena::SetOrigin(const std::string& fileName, XmlElement* root) {
    _fileName = fileName;
    _root = root;
}

char* XmlReadArena::AllocateBytes(std::size_t size) {
    if (size > kPageSize / 4) {
        char* block = static_cast<char*>(std::malloc(sizeof(void*) + size));
        if (block == nullptr) throw std::bad_alloc();
        std::memcpy(block, &_largeBlocks, sizeof(void*));
        _largeBlocks = block;
        return block + sizeof(void*);
    }
    if (static_cast<std::size_t>(_end - _free) < size) NewPage();
    char* bytes = _free;
    _free += size;
    return bytes;
}

const char* XmlReadArena::Copy(const char* data, std::size_t size) {
    if (size == 0) return "";
    char* bytes = AllocateBytes(size);
    std::memcpy(bytes, data, size);
    return bytes;
}
