/*
 * Deletes owned pixels and clears the pointer; borrowed pixels stay set.
 */
#include "engine/images/Image.h"

void Image::Free() {
    if (data && ownsData) {
        delete[] data;
        data = nullptr;
    }
}
