#pragma once
#include "core/object/ObjectWeakPointer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

class XmlElement;

// The memory of one read document: its text, kept whole, and the blocks of the objects read from
// it. Names, values and texts of the read nodes are views of that text, and the nodes themselves
// are cut one after another from pages, so reading a file costs a few large allocations instead
// of one per node and string, and a tree lies in memory in file order.
//
// Every block counts as one hold, as does the reader while it works: the arena goes when the
// last of them is released, whoever holds the last node (a node taken out of a read tree may
// outlive its document). Blocks are not reused within an arena; a freed page is kept for the
// next document. Single-threaded, like the pool.
class XmlReadArena {
public:
    static constexpr std::size_t kPageSize = 64 * 1024;
    // The bytes after the text that every read of the current or the next byte may look at: the
    // reader's end marker, a carriage return, which never occurs inside a normalised text.
    static constexpr std::size_t kTextPadding = 2;
    static constexpr char kEnd = '\r';

    // Held once, by its creator.
    XmlReadArena();
    // Arenas alive in the process (for tests: a released document lets its arena go).
    static std::size_t GetLiveCount() { return _liveCount; }
    XmlReadArena(const XmlReadArena&) = delete;
    XmlReadArena& operator=(const XmlReadArena&) = delete;

    void Hold() { ++_holds; }
    void Release() {
        if (--_holds == 0) delete this;
    }
    // Lets go of the holds of blocks whose objects are given up whole, without destroying them
    // one by one (a read tree released in bulk, see XmlElement).
    void ReleaseBlocks(std::size_t count) {
        _holds -= count;
        if (_holds == 0) delete this;
    }

    // Room for a text of up to capacity bytes; SetTextSize then gives its final length.
    char* ReserveText(std::size_t capacity);
    void SetTextSize(std::size_t size);
    const char* GetText() const { return _text; }

    // A block for one object, held until Free. Inline: the reader asks for one per node.
    void* Allocate(std::size_t size) {
        size = (size + 7) & ~static_cast<std::size_t>(7);
        // Decoded bytes may have left the free pointer unaligned.
        char* block =
            reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(_free) + 7) & ~static_cast<std::uintptr_t>(7));
        if (_free == nullptr || block > _end || static_cast<std::size_t>(_end - block) < size) {
            block = AllocateOnNewPage(size);
        } else {
            _free = block + size;
        }
        // Nodes are made one after another: ask for the memory of the next few while this one
        // is filled in, so writing a new node does not wait for its cache line to arrive.
        __builtin_prefetch(_free + 256, 1);
        ++_holds;
        ++_blocks;
        // The node made in it keeps its link counts inside itself (see Object.h).
        Poolable::NoteNewBlock(block, size);
        return block;
    }
    static void Free(void* block, std::size_t size) noexcept;

    // Bytes that live as long as the arena (values whose references were decoded).
    char* AllocateBytes(std::size_t size);
    // A copy of the bytes in the arena.
    const char* Copy(const char* data, std::size_t size);

    // Where the document came from, for the reports that say where a read element stands: the
    // file (empty for a text read from memory) and the root element (null once gone). The root
    // is not held by a link: a link would keep the root's block, and with it this arena, alive
    // for as long as the arena lives.
    void SetOrigin(const std::string& fileName, XmlElement* root);
    const std::string& GetFileName() const { return _fileName; }
    XmlElement* GetRoot() const { return _root; }
    // Called by every element of the arena as it goes.
    void ForgetIfRoot(const void* node) {
        if (node == _root) _root = nullptr;
    }

    // Blocks handed out so far.
    std::size_t GetBlockCount() const { return _blocks; }
    // The blocks of the root's tree below the root (its attributes, children, their lists...).
    void SetRootTreeBlocks(std::size_t count) { _rootTreeBlocks = count; }
    // The program reached into the tree below the root: an element's children or attributes
    // were handed out, walked or changed. Until then nothing outside can hold a node of it.
    void NoteReached() { _reached = true; }
    // The root's tree as the reader left it, no node of it ever handed out: it can go whole
    // without a look at its nodes. 0 when not (the tree must be checked first).
    std::size_t UntouchedTreeBlocks(const void* root) const { return !_reached && root == _root ? _rootTreeBlocks : 0; }
    // The arena a block of Allocate lies in.
    static XmlReadArena& Of(const void* block);

private:
    struct Page {
        XmlReadArena* arena;
        Page* next;
    };
    static constexpr std::size_t kHeaderSize = 16;
    static_assert(sizeof(Page) <= kHeaderSize, "the page header must fit its slot");

    ~XmlReadArena();
    // Makes a new current page (std::bad_alloc when there is no memory).
    void NewPage();
    // A block of size bytes (a multiple of 8) at the start of a new page.
    char* AllocateOnNewPage(std::size_t size);

    Page* _pages = nullptr;
    char* _free = nullptr;
    char* _end = nullptr;
    // Blocks of bytes too large for a page, chained through their first word.
    void* _largeBlocks = nullptr;
    char* _text = nullptr;
    std::size_t _textSize = 0;
    std::size_t _holds = 1;
    std::string _fileName;
    XmlElement* _root = nullptr;
    std::size_t _blocks = 0;
    std::size_t _rootTreeBlocks = 0;
    bool _reached = false;
    static std::size_t _liveCount;
};

// T, with its blocks taken from a read document's arena: `new (arena) XmlInArena<T>(...)`.
// Freeing one through any pointer (the last owning pointer deletes it) hands the block back to
// its arena, found from the block's page.
template <class T>
class XmlInArena final : public T {
public:
    template <class... Args>
    explicit XmlInArena(Args&&... args) : T(std::forward<Args>(args)...) {
        this->_isInArena = true;
    }

    static void* operator new(std::size_t size, XmlReadArena& arena) { return arena.Allocate(size); }
    // Only when the constructor throws.
    static void operator delete(void* block, XmlReadArena&) noexcept { XmlReadArena::Free(block, sizeof(XmlInArena)); }
    static void operator delete(void* block, std::size_t size) noexcept { XmlReadArena::Free(block, size); }

    XmlReadArena* GetReadArena() const override { return &XmlReadArena::Of(this); }
};
