#include "core/report/AssertionCatchScope.h"
#include "core/object/Interface.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/object/Poolable.h"
#include "core/object/ObjectTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

void* NextLink(void* block) {
    void* next;
    std::memcpy(&next, block, sizeof(void*));
    return next;
}

bool AllBytesAre(const void* block, std::size_t from, std::size_t to, unsigned char value) {
    const auto* bytes = static_cast<const unsigned char*>(block);
    for (std::size_t i = from; i < to; ++i)
        if (bytes[i] != value) return false;
    return true;
}

// Takes blocks of one size until its list is empty, so the next allocation refills.
std::vector<void*> DrainList(std::size_t size) {
    std::vector<void*> taken;
    while (Poolable::Heads()[size] != nullptr) taken.push_back(Poolable::operator new(size));
    return taken;
}

void FreeAll(const std::vector<void*>& blocks, std::size_t size) {
    for (void* block : blocks) Poolable::operator delete(block, size);
}

}  // namespace

TEST(Poolable, RefillCutsSixtyFourPiecesHandedOutFromTheTopDown) {
    for (std::size_t size : {std::size_t(8), std::size_t(40), std::size_t(128), std::size_t(1023)}) {
        SCOPED_TRACE(size);
        std::vector<void*> drained = DrainList(size);
        std::vector<void*> chunk;
        for (int i = 0; i < 64; ++i) chunk.push_back(Poolable::operator new(size));
        // Blocks of whole cache lines start on a line, so their fills never split a store.
        if (size % 64 == 0) {
            for (void* piece : chunk) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(piece) % 64, 0u);
        }
        // The 64 came from one chunk, each piece size bytes below the previous, and used it up.
        for (int i = 1; i < 64; ++i)
            EXPECT_EQ(
                static_cast<char*>(chunk[i - 1]) - static_cast<char*>(chunk[i]), static_cast<std::ptrdiff_t>(size));
        EXPECT_EQ(Poolable::Heads()[size], nullptr);
        void* next = Poolable::operator new(size);  // the 65th takes a second chunk
        EXPECT_NE(Poolable::Heads()[size], nullptr);
        Poolable::operator delete(next, size);
        FreeAll(chunk, size);
        FreeAll(drained, size);
    }
}

TEST(Poolable, FreedBlockIsLinkedAndFilledThenReturnedFirstAndZeroed) {
    for (std::size_t size : {std::size_t(8), std::size_t(24), std::size_t(1023)}) {
        SCOPED_TRACE(size);
        void* keep = Poolable::operator new(size);  // something below on the list
        void* block = Poolable::operator new(size);
        EXPECT_TRUE(AllBytesAre(block, 0, size, 0x00));
        std::memset(block, 0x5A, size);
        void* headBefore = Poolable::Heads()[size];

        Poolable::operator delete(block, size);
        EXPECT_EQ(Poolable::Heads()[size], block);
        EXPECT_EQ(NextLink(block), headBefore);
        EXPECT_TRUE(AllBytesAre(block, sizeof(void*), size, 0xFE));

        void* again = Poolable::operator new(size);
        EXPECT_EQ(again, block);
        EXPECT_EQ(Poolable::Heads()[size], headBefore);
        EXPECT_TRUE(AllBytesAre(again, 0, size, 0x00));
        Poolable::operator delete(again, size);
        Poolable::operator delete(keep, size);
    }
}

// Reading the freed block is the point of this test.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
TEST(Poolable, LargeBlocksComeFromTheHeapZeroedAndLeaveFilled) {
    for (std::size_t size : {std::size_t(1024), std::size_t(5000)}) {
        SCOPED_TRACE(size);
        void* block = Poolable::operator new(size);
        EXPECT_TRUE(AllBytesAre(block, 0, size, 0x00));
        std::memset(block, 0x5A, size);
        Poolable::operator delete(block, size);
#if defined(__SANITIZE_ADDRESS__)
        // The freed block sits in the sanitizer's quarantine with its bytes kept; the sanitizer
        // keeps its own record in the first bytes, so the fill is checked from byte 16 on.
        ASSERT_TRUE(__asan_address_is_poisoned(block));
        __asan_unpoison_memory_region(block, size);
        EXPECT_TRUE(AllBytesAre(block, 16, size, 0xFE));
        __asan_poison_memory_region(block, size);
#endif
    }
}
#pragma GCC diagnostic pop

TEST(Poolable, NullDeleteDoesNothingAndTinySizesAreReported) {
    CapturedReports reports;
    void* head = Poolable::Heads()[16];
    Poolable::operator delete(nullptr, 16);
    EXPECT_EQ(Poolable::Heads()[16], head);
    EXPECT_EQ(reports.Count(), 0u);

    void* tiny = Poolable::operator new(4);
    Poolable::operator delete(tiny, 4);
    EXPECT_EQ(ReportedChecks(reports), Checks({"size >= sizeof(void*)", "size >= sizeof(void*)"}));
    EXPECT_NE(reports.Texts()[0].find("src/core/object/Poolable.h"), std::string::npos);
}

namespace {

struct Small : public Interface {
    std::int64_t a = 1;
};
struct Middle : public Small {
    char pad[100] = {};
};
struct Large : public Middle {
    char pad2[2000] = {};
};

}  // namespace

// Deleting through a base pointer must hand the pool the complete object's size, or the block
// would join the wrong list and later be handed out at the wrong size.
TEST(Poolable, DeletingThroughABaseFreesTheCompleteObjectsSize) {
    auto check = [](Small* object, std::size_t completeSize) {
        void* complete = dynamic_cast<void*>(object);
        delete object;
        EXPECT_EQ(Poolable::Heads()[completeSize], complete) << completeSize;
    };
    check(new Small, sizeof(Small));
    check(new Middle, sizeof(Middle));
    Small* large = new Large;  // beyond the pool: only the size must reach the heap path safely
    delete large;
}

// An object made with new keeps its counts inside its own block, which goes back to its size's
// list with it; one made elsewhere (here as a local) has them in a 16-byte block of their own.
TEST(Object, CountsLiveInsideTheObjectsOwnBlockWhenMadeWithNew) {
    Small* object = new Small;
    LinkInfo* info = object->GetLinkInfo();
    const char* block = static_cast<const char*>(dynamic_cast<void*>(object));
    ASSERT_NE(info, nullptr);
    EXPECT_GE(reinterpret_cast<const char*>(info), block);
    EXPECT_LE(reinterpret_cast<const char*>(info + 1), block + sizeof(Small));
    EXPECT_EQ(info->_hardLinkCount, 0);
    EXPECT_EQ(info->_weakLinkCount, 0);
    delete object;
    EXPECT_EQ(Poolable::Heads()[sizeof(Small)], block);

    const char* counts = nullptr;
    {
        Small local;
        const char* at = reinterpret_cast<const char*>(&local);
        counts = reinterpret_cast<const char*>(local.GetLinkInfo());
        EXPECT_TRUE(counts < at || counts >= at + sizeof(Small));
    }
    // The counts' own block (a mark word, then the counts) is back on the 16-byte list.
    EXPECT_EQ(Poolable::Heads()[16], counts - 8);
}

// An object deleted while observed leaves its counts, and so its block, to the weak links: the
// block is not reused while they remain, and the last of them gives it back.
TEST(Object, DestroyedWhileObservedLeavesTheRecordToTheWeakLinks) {
    Small* object = new Small;
    LinkInfo* info = object->GetLinkInfo();
    void* block = dynamic_cast<void*>(object);
    auto* first = new ObjectWeakPointer<Small>(object);
    auto* second = new ObjectWeakPointer<Small>(object);
    delete object;
    EXPECT_EQ(info->_hardLinkCount, -1);
    EXPECT_EQ(info->_weakLinkCount, 2);
    EXPECT_NE(Poolable::Heads()[sizeof(Small)], block);
    delete first;
    EXPECT_EQ(info->_weakLinkCount, 1);
    EXPECT_NE(Poolable::Heads()[sizeof(Small)], block);
    delete second;
    EXPECT_EQ(Poolable::Heads()[sizeof(Small)], block);
}

// Destructors cannot throw, so the check is logged even inside a catch scope and the object is
// still destroyed.
TEST(Object, DestroyedWhileOwnedIsReportedWithoutThrowing) {
    CapturedReports reports;
    {
        AssertionCatchScope scope;
        Small* object = new Small;
        object->GetLinkInfo()->_hardLinkCount = 1;
        delete object;
    }
    EXPECT_EQ(ReportedChecks(reports), Checks({"_linkInfo->_hardLinkCount == 0"}));
    EXPECT_NE(reports.Texts()[0].find("src/core/object/Object.cpp"), std::string::npos);
}

// Destroying an object under its owner is a fault of the caller; the owner must still not count
// in a freed record, which the next object would get (the pool hands the last freed block out
// first) and lose to the stale owner's release.
TEST(Object, DestroyedWhileOwnedKeepsItsRecordFromTheNextObject) {
    CapturedReports reports;
    Small* doomed = new Small;
    LinkInfo* doomedInfo = doomed->GetLinkInfo();
    ObjectSmartPointer<Small> staleOwner(doomed);
    delete doomed;
    Small* next = new Small;
    ObjectSmartPointer<Small> owner(next);
    EXPECT_NE(next->GetLinkInfo(), doomedInfo);
    EXPECT_EQ(staleOwner.operator->(), nullptr);  // seen as gone
    staleOwner = ObjectSmartPointer<Small>();
    EXPECT_EQ(next->GetLinkInfo()->_hardLinkCount, 1);
    EXPECT_EQ(ReportedChecks(reports),
        Checks({"_linkInfo->_hardLinkCount == 0", "_info->_hardLinkCount >= 0", "_info->_hardLinkCount > 0"}));
}

// A copied object is a new object: sharing the original's record would free it twice.
TEST(Object, CopyGetsItsOwnRecord) {
    Small original;
    Small copy(original);
    Small assigned;
    LinkInfo* assignedInfo = assigned.GetLinkInfo();
    assigned = original;
    EXPECT_NE(copy.GetLinkInfo(), original.GetLinkInfo());
    EXPECT_EQ(assigned.GetLinkInfo(), assignedInfo);
    EXPECT_EQ(copy.GetLinkInfo()->_hardLinkCount, 0);
}
