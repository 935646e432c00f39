#pragma once

// Reads a fuzzer's bytes as a few small choices followed by the text under test.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrel::fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // The next byte (0 once the input is used up).
    std::uint8_t Byte() {
        if (size_ == 0) return 0;
        --size_;
        return *data_++;
    }
    // The next byte as an index below `count`.
    std::size_t Pick(std::size_t count) { return count == 0 ? 0 : Byte() % count; }
    // Everything not read yet.
    std::string Rest() const { return std::string(reinterpret_cast<const char*>(data_), size_); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// Fails the run with a message libFuzzer prints beside the input that caused it.
[[noreturn]] void Fail(const char* what);

}  // namespace kestrel::fuzz
