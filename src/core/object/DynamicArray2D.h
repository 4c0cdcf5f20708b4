#pragma once
#include "core/object/DynamicArray.h"
#include "core/report/ReportError.h"

#include <cstdint>

// A run-time-sized grid: an array of DynamicArray rows, all of one length. grid[x][y] checks x
// against the row count ("0 <= pos && pos < _size" here) and y against the row length (in the
// row). A row index out of range returns a spare empty row (one static row per element type),
// so the element access that follows reports too and yields DynamicArray's spare element.
template <class T>
class DynamicArray2D {
public:
    DynamicArray2D() : _rows(nullptr), _size(0) {}
    ~DynamicArray2D() { delete[] _rows; }
    DynamicArray2D(const DynamicArray2D&) = delete;
    DynamicArray2D& operator=(const DynamicArray2D&) = delete;

    // Rebuilds the grid with size rows of height copies of value, row by row in index order.
    // Size 0 leaves it empty; a negative size is reported and leaves it empty.
    void Assign(int size, int height, T value) {
        delete[] _rows;
        _rows = nullptr;
        _size = 0;
        if (size == 0) return;
        ASSERT(size > 0);
        if (size < 0) return;
        _rows = new DynamicArray<T>[size];
        _size = size;
        for (int i = 0; i < size; ++i) _rows[i].Assign(height, value);
    }

    DynamicArray<T>& operator[](int pos) {
        if (CHECK(0 <= pos && pos < _size)) return _rows[pos];
        return SpareRow();
    }

    const DynamicArray<T>& operator[](int pos) const {
        if (CHECK(0 <= pos && pos < _size)) return _rows[pos];
        return SpareRow();
    }

    int size() const { return _size; }

private:
    static DynamicArray<T>& SpareRow() {
        static DynamicArray<T> spare;
        spare.Assign(0, T());
        return spare;
    }

    DynamicArray<T>* _rows;
    std::int32_t _size;
};
