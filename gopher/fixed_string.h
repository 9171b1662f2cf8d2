// A byte string that never holds more than Capacity - 1 characters: every
// assignment and append cuts at that bound, so no record field can overflow.
// The bytes live in a heap block sized to the text, not to the capacity, so a
// list of many records costs what its texts cost.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

template <std::size_t Capacity>
class FixedString {
    static_assert(Capacity >= 1 && Capacity <= 65535, "capacity must fit the 16-bit length");

  public:
    static constexpr std::size_t kCapacity = Capacity;
    static constexpr std::size_t kMaxLength = Capacity - 1;

    FixedString() = default;
    FixedString(std::string_view text) { assign(text); }
    FixedString(const char* text) { assign(text ? std::string_view(text) : std::string_view()); }
    FixedString(const FixedString& other) { assign(other.view()); }
    FixedString(FixedString&& other) noexcept
        : bytes_(std::move(other.bytes_)), length_(other.length_), allocated_(other.allocated_) {
        other.length_ = 0;
        other.allocated_ = 0;
    }
    template <std::size_t Other>
    FixedString(const FixedString<Other>& other) {
        assign(other.view());
    }

    FixedString& operator=(const FixedString& other) {
        if (this != &other)
            assign(other.view());
        return *this;
    }
    FixedString& operator=(FixedString&& other) noexcept {
        bytes_ = std::move(other.bytes_);
        length_ = other.length_;
        allocated_ = other.allocated_;
        other.length_ = 0;
        other.allocated_ = 0;
        return *this;
    }
    FixedString& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    FixedString& operator=(const char* text) {
        assign(text ? std::string_view(text) : std::string_view());
        return *this;
    }
    template <std::size_t Other>
    FixedString& operator=(const FixedString<Other>& other) {
        assign(other.view());
        return *this;
    }

    // Keeps the first kMaxLength bytes of text, and stops at an embedded NUL
    // as a C string copy would.
    void assign(std::string_view text) {
        text = text.substr(0, std::min(text.find('\0'), kMaxLength));
        reserve(text.size());
        if (!text.empty())
            std::memcpy(bytes_.get(), text.data(), text.size());
        setLength(text.size());
    }

    // Returns false when the string is full and the byte was dropped.
    bool push_back(char c) {
        if (length_ >= kMaxLength || c == '\0')
            return false;
        reserve(length_ + 1u);
        bytes_[length_] = c;
        setLength(length_ + 1u);
        return true;
    }

    // Appends what fits; returns the number of bytes taken.
    std::size_t append(std::string_view text) {
        text = text.substr(0, std::min(text.find('\0'), kMaxLength - length_));
        reserve(length_ + text.size());
        if (!text.empty())
            std::memcpy(bytes_.get() + length_, text.data(), text.size());
        setLength(length_ + text.size());
        return text.size();
    }

    void clear() { setLength(0); }

    // Drops the last characters so the string holds at most n.
    void truncate(std::size_t n) {
        if (n < length_)
            setLength(n);
    }

    const char* c_str() const { return bytes_ ? bytes_.get() : ""; }
    std::string_view view() const { return {c_str(), length_}; }
    operator std::string_view() const { return view(); }
    std::size_t size() const { return length_; }
    bool empty() const { return length_ == 0; }
    char operator[](std::size_t i) const { return i < length_ ? bytes_[i] : '\0'; }
    char back() const { return length_ ? bytes_[length_ - 1u] : '\0'; }

    friend bool operator==(const FixedString& a, std::string_view b) { return a.view() == b; }

  private:
    void reserve(std::size_t length) {
        if (length + 1u <= allocated_)
            return;
        std::size_t grown = std::max<std::size_t>(length + 1u, allocated_ * 2u);
        grown = std::min(std::max<std::size_t>(grown, 8u), Capacity);
        auto fresh = std::make_unique<char[]>(grown);
        if (length_)
            std::memcpy(fresh.get(), bytes_.get(), length_);
        bytes_ = std::move(fresh);
        allocated_ = static_cast<std::uint16_t>(grown);
    }
    void setLength(std::size_t n) {
        length_ = static_cast<std::uint16_t>(n);
        if (bytes_)
            bytes_[length_] = '\0';
    }

    std::unique_ptr<char[]> bytes_;
    std::uint16_t length_ = 0;
    std::uint16_t allocated_ = 0;
};
