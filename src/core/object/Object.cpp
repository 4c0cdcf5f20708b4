#include "core/object/Object.h"

#include "core/report/NoThrowAssert.h"

void Object::ReleaseLinkInfo() noexcept {
    OBJECT_CHECK_NOTHROW(_linkInfo != NULL);
    if (_linkInfo == nullptr) return;
    const bool owned = _linkInfo->_hardLinkCount != 0;
    OBJECT_CHECK_NOTHROW(_linkInfo->_hardLinkCount == 0);
    OBJECT_CHECK_NOTHROW(_linkInfo->_weakLinkCount >= 0);
    if (_linkInfo->_weakLinkCount == 0 && !owned) {
        delete _linkInfo;
    } else {
        // The weak pointers now own the record; the last of them frees it. Hard pointers that
        // still hold an object destroyed under them (reported above) keep the record too: it
        // stays marked gone, so they report a gone target instead of counting in a freed record
        // that the next object would reuse. That record is never freed.
        _linkInfo->_hardLinkCount = -1;
    }
    _linkInfo = nullptr;
}
