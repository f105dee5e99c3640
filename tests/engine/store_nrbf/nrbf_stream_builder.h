#pragma once
// Hand-made NRBF streams for the reader's tests: records byte by byte, including forms our writer
// never makes and damage of every kind.
#include <cstdint>
#include <string>
#include <string_view>

namespace nrbf_test {

class StreamBuilder {
public:
    StreamBuilder& U8(std::uint8_t b) {
        m_bytes.push_back(static_cast<char>(b));
        return *this;
    }
    StreamBuilder& I32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    StreamBuilder& Text(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            U8(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        U8(static_cast<std::uint8_t>(length));
        m_bytes.append(text);
        return *this;
    }
    StreamBuilder& Raw(std::string_view bytes) {
        m_bytes.append(bytes);
        return *this;
    }
    // Header with the root id, version 1.0.
    StreamBuilder& Header(std::int32_t rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
    StreamBuilder& Library(std::int32_t id, std::string_view name = "Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null") {
        return U8(12).I32(id).Text(name);
    }
    // ClassWithMembersAndTypes "Node" in library 2 with one Int32 member "n" and one member "next" of class Node.
    StreamBuilder& NodeClass(std::int32_t id, std::int32_t n) {
        return U8(5).I32(id).Text("Node").I32(2).Text("n").Text("next").U8(0).U8(4).U8(8).Text("Node").I32(2).I32(2).I32(n);
    }
    StreamBuilder& NodeAgain(std::int32_t id, std::int32_t metadataId, std::int32_t n) { return U8(1).I32(id).I32(metadataId).I32(n); }
    StreamBuilder& Reference(std::int32_t id) { return U8(9).I32(id); }
    StreamBuilder& Null() { return U8(10); }
    StreamBuilder& End() { return U8(11); }

    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

} // namespace nrbf_test
