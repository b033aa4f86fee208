// MD5 digests (RFC 1321), by which the update's version file and the news page's signature are defined.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class md5 {
public:
    using Digest = std::array<unsigned char, 16>;

    md5() { Init(); }

    void Init();
    void Update(const unsigned char* data, std::size_t length);
    /// Writes the digest and wipes the rest; another message needs `Init` first.
    void Finalize();

    const Digest& digest() const { return m_digest; }

private:
    static constexpr std::size_t kBlockSize = 64;

    void Transform(std::span<const unsigned char, kBlockSize> block);
    static void Encode(std::span<unsigned char> bytes, std::span<const std::uint32_t> words);
    static void Decode(std::span<std::uint32_t> words, std::span<const unsigned char> bytes);

    std::array<std::uint32_t, 4> m_state{};
    std::uint64_t m_byteCount = 0;
    std::array<unsigned char, kBlockSize> m_buffer{};
    Digest m_digest{};
};

/// All three give 32 lower-case hexadecimal digits.
std::string PrintMD5(const md5::Digest& digest);
std::string MD5String(std::string_view text);
/// Nothing when the file cannot be read.
std::optional<std::string> MD5File(const std::string& path);
