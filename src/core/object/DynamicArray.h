#pragma once
#include "core/report/ReportError.h"

#include <cstdint>

// A heap array whose size is chosen at run time by Assign and stays fixed until the next Assign.
// Every index is checked. Out of range, operator[] reports "0 <= pos && pos < _size" and then
// returns a spare element that belongs to no array: one static element per element type, reset
// to T() before each such return, so the bad access reads a default value and a write through it
// lands nowhere that matters (it is lost at the next bad access).
//
// T must be default-constructible and copy-assignable. The array is not copyable: it owns its
// elements, and nothing in the engine copies one.
template <class T>
class DynamicArray {
public:
    DynamicArray() : _data(nullptr), _size(0) {}
    ~DynamicArray() { delete[] _data; }
    DynamicArray(const DynamicArray&) = delete;
    DynamicArray& operator=(const DynamicArray&) = delete;

    // Rebuilds the array with size copies of value; size 0 leaves it empty. A negative size is
    // reported and leaves the array empty. value is taken by value: it may be an element of
    // this very array, which is freed first.
    void Assign(int size, T value) {
        delete[] _data;
        _data = nullptr;
        _size = 0;
        if (size == 0) return;
        ASSERT(size > 0);
        if (size < 0) return;
        _data = new T[size];
        _size = size;
        for (int i = 0; i < size; ++i) _data[i] = value;
    }

    T& operator[](int pos) {
        if (CHECK(0 <= pos && pos < _size)) return _data[pos];
        return Spare();
    }

    const T& operator[](int pos) const {
        if (CHECK(0 <= pos && pos < _size)) return _data[pos];
        return Spare();
    }

    int size() const { return _size; }

private:
    static T& Spare() {
        static T spare{};
        spare = T();
        return spare;
    }

    T* _data;
    std::int32_t _size;
};
