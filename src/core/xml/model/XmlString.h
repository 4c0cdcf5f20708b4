#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

// The bytes of a name, a value or a text in the XML model. A node read from a file refers to its
// document's text (which lives as long as the node, see XmlReadArena); anything the program sets
// and every copy owns a heap copy. Reading a file therefore copies no name, value or text.
class XmlString {
public:
    XmlString() = default;
    // An owned copy.
    explicit XmlString(const std::string& text) { Assign(text.data(), text.size()); }
    XmlString(const char* data, size_t size) { Assign(data, size); }
    // A copy always owns its bytes: it may outlive the text the source refers to.
    XmlString(const XmlString& other) { Assign(other._data, other._size); }
    XmlString(XmlString&& other) noexcept : _data(other._data), _size(other._size), _isOwned(other._isOwned) {
        other._data = "";
        other._size = 0;
        other._isOwned = false;
    }
    XmlString& operator=(const XmlString& other) {
        if (this != &other) {
            XmlString copy(other);
            Swap(copy);
        }
        return *this;
    }
    XmlString& operator=(XmlString&& other) noexcept {
        XmlString taken(std::move(other));
        Swap(taken);
        return *this;
    }
    ~XmlString() {
        if (_isOwned) delete[] _data;
    }

    // Bytes that live elsewhere, at least as long as this string.
    static XmlString View(const char* data, size_t size) {
        XmlString view;
        view._data = data;
        view._size = static_cast<uint32_t>(size);
        return view;
    }

    // Makes this string a view of bytes that live elsewhere, at least as long as it.
    void SetView(const char* data, size_t size) {
        if (_isOwned) delete[] _data;
        _data = data;
        _size = static_cast<uint32_t>(size);
        _isOwned = false;
    }

    const char* data() const { return _data; }
    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    unsigned char operator[](size_t i) const { return static_cast<unsigned char>(_data[i]); }
    std::string str() const { return std::string(_data, _size); }
    operator std::string() const { return str(); }

    bool Equals(const char* data, size_t size) const {
        return _size == size && (size == 0 || std::memcmp(_data, data, size) == 0);
    }
    bool operator==(const XmlString& other) const { return Equals(other._data, other._size); }
    bool operator==(const std::string& other) const { return Equals(other.data(), other.size()); }
    bool operator==(const char* other) const { return Equals(other, std::strlen(other)); }
    template <class T>
    bool operator!=(const T& other) const {
        return !(*this == other);
    }

private:
    void Assign(const char* data, size_t size) {
        if (size == 0) return;
        char* copy = new char[size];
        std::memcpy(copy, data, size);
        _data = copy;
        _size = static_cast<uint32_t>(size);
        _isOwned = true;
    }
    void Swap(XmlString& other) noexcept {
        std::swap(_data, other._data);
        std::swap(_size, other._size);
        std::swap(_isOwned, other._isOwned);
    }

    const char* _data = "";
    uint32_t _size = 0;
    bool _isOwned = false;
};

inline bool operator==(const std::string& left, const XmlString& right) { return right == left; }
inline bool operator!=(const std::string& left, const XmlString& right) { return !(right == left); }
inline bool operator==(const char* left, const XmlString& right) { return right == left; }
inline bool operator!=(const char* left, const XmlString& right) { return !(right == left); }
inline std::string operator+(const std::string& left, const XmlString& right) { return left + right.str(); }
inline std::string operator+(const XmlString& left, const std::string& right) { return left.str() + right; }
