#pragma once
#include <cstddef>
#include <vector>

// One of the render device's stacks (colours, alphas, alpha flags, matrices, clip plane counts). Drawing
// code pushes and pops them for every sprite, so the entries live in a fixed array inside the
// device and a push is a store and a count: the stacks are a few entries deep in practice, and
// only entries past the array go to memory of their own.
template <class T>
class RenderStack {
public:
    static constexpr std::size_t kFixed = 32;

    void push(T value) {
        if (_size < kFixed)
            _fixed[_size] = value;
        else
            _beyond.push_back(value);
        ++_size;
    }
    // Pushes an entry for the caller to fill in place: an entry of several members built apart
    // and copied in whole would be read back as one word right after its parts were written,
    // which stalls the processor.
    T& push_slot() {
        ++_size;
        if (_size <= kFixed) return _fixed[_size - 1];
        _beyond.emplace_back();
        return _beyond.back();
    }
    // On a non-empty stack only, as top.
    void pop() {
        --_size;
        if (_size >= kFixed) _beyond.pop_back();
    }
    const T& top() const { return _size <= kFixed ? _fixed[_size - 1] : _beyond.back(); }
    // The first entry pushed; on a non-empty stack only.
    const T& bottom() const { return _fixed[0]; }
    void clear() {
        _size = 0;
        _beyond.clear();
    }
    bool empty() const { return _size == 0; }
    std::size_t size() const { return _size; }

private:
    T _fixed[kFixed] = {};
    std::vector<T> _beyond;
    std::size_t _size = 0;
};
