#pragma once
#include "core/report/ReportError.h"

// SIZE elements stored in place, value-initialised, every index checked. Out of range,
// operator[] reports "0 <= pos && pos < SIZE" and returns a spare element (one static element
// per element type, reset to T() before each such return), never memory beside the array.
template <class T, int SIZE>
class StaticArray {
public:
    static_assert(SIZE > 0, "a StaticArray holds at least one element");

    T& operator[](int pos) {
        if (CHECK(0 <= pos && pos < SIZE)) return _elements[pos];
        return Spare();
    }

    const T& operator[](int pos) const {
        if (CHECK(0 <= pos && pos < SIZE)) return _elements[pos];
        return Spare();
    }

private:
    static T& Spare() {
        static T spare{};
        spare = T();
        return spare;
    }

    T _elements[SIZE] = {};
};
