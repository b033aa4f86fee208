/*
 * Computes MD5 digests of texts and files. Update collects bytes in a 64-byte buffer and passes
 * each full block to Transform, which folds it into m_state. Finalize sends the padding and the
 * message length through Update as well, then writes the state out as the digest. A message
 * therefore needs Init, its Update calls in order, and one Finalize before the digest is read; the
 * constructor does the first Init.
 */
#include "util/md5.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <fstream>

namespace {

constexpr std::size_t kStepsPerRound = 16;
constexpr std::size_t kLengthSize = 8;
constexpr std::size_t kFileChunkSize = 1024;

// floor(2^32 * |sin(step + 1)|)
constexpr std::array<std::uint32_t, 64> kSines = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Step i of a round reads word (firstWord + i * wordStride) mod 16 of the block.
struct Round {
    std::size_t firstWord;
    std::size_t wordStride;
    std::array<int, 4> shifts;
};

constexpr std::array<Round, 4> kRounds = {{
    {0, 1, {7, 12, 17, 22}},
    {1, 5, {5, 9, 14, 20}},
    {5, 3, {4, 11, 16, 23}},
    {0, 7, {6, 10, 15, 21}},
}};

// In round 0 each bit of b chooses between c and d; in round 1 each bit of d chooses between b and
// c.
std::uint32_t mix(std::size_t round, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    switch (round) {
    case 0: return (b & c) | (~b & d);
    case 1: return (b & d) | (c & ~d);
    case 2: return b ^ c ^ d;
    default: return c ^ (b | ~d);
    }
}

void hashText(md5& hash, std::string_view text) {
    hash.Update(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

} // namespace

void md5::Init() {
    m_state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    m_byteCount = 0;
}

void md5::Update(const unsigned char* data, std::size_t length) {
    while (length > 0) {
        // The fill level comes from the byte count alone, so m_byteCount must grow by exactly what
        // is copied.
        const std::size_t buffered = m_byteCount % kBlockSize;
        const std::size_t taken = std::min(length, kBlockSize - buffered);
        std::copy_n(data, taken, m_buffer.data() + buffered);
        m_byteCount += taken;
        data += taken;
        length -= taken;
        if (buffered + taken == kBlockSize) {
            Transform(m_buffer);
        }
    }
}

void md5::Finalize() {
    // Taken before the padding, because Update counts those bytes too.
    const std::uint64_t bitCount = m_byteCount * 8;
    std::array<unsigned char, kLengthSize> length{};
    Encode(length, std::array{static_cast<std::uint32_t>(bitCount), static_cast<std::uint32_t>(bitCount >> 32)});

    constexpr std::array<unsigned char, kBlockSize> kPadding = {0x80};
    // Pads to 8 bytes short of a full block, with at least one byte. A message of 3 bytes gets 53,
    // making 56; one of 56 bytes has no room left for the length and gets 64, making 120.
    Update(kPadding.data(), kBlockSize - (m_byteCount + kLengthSize) % kBlockSize);
    Update(length.data(), length.size());

    // The digest must be written before the state is wiped.
    Encode(m_digest, m_state);
    m_state = {};
    m_byteCount = 0;
    m_buffer = {};
}

void md5::Transform(std::span<const unsigned char, kBlockSize> block) {
    std::array<std::uint32_t, kStepsPerRound> words{};
    Decode(words, block);

    auto [a, b, c, d] = m_state;
    for (std::size_t step = 0; step < kSines.size(); ++step) {
        const std::size_t roundIndex = step / kStepsPerRound;
        const Round& round = kRounds[roundIndex];
        // The step isn't restarted for each round, which is harmless since 16 strides are a
        // multiple of 16. Step 17 is in round 1 and reads word (1 + 85) mod 16 = 6, the same as 1
        // + 5.
        const std::uint32_t word = words[(round.firstWord + step * round.wordStride) % words.size()];
        const std::uint32_t sum = a + mix(roundIndex, b, c, d) + kSines[step] + word;
        // The sum already holds the old a, and c takes the old b before b changes, so these lines
        // can't be reordered.
        a = d;
        d = c;
        c = b;
        b += std::rotl(sum, round.shifts[step % round.shifts.size()]);
    }
    m_state = {m_state[0] + a, m_state[1] + b, m_state[2] + c, m_state[3] + d};
}

void md5::Encode(std::span<unsigned char> bytes, std::span<const std::uint32_t> words) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The lowest byte goes first, whatever the machine's byte order: byte 5 is bits 8 to 15 of
        // word 1.
        bytes[i] = static_cast<unsigned char>(words[i / 4] >> (i % 4 * 8));
    }
}

void md5::Decode(std::span<std::uint32_t> words, std::span<const unsigned char> bytes) {
    // The bytes are merged in with OR, so leftover bits would spoil the words.
    std::ranges::fill(words, 0);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        words[i / 4] |= std::uint32_t{bytes[i]} << (i % 4 * 8);
    }
}

std::string PrintMD5(const md5::Digest& digest) {
    // The format applies to each byte, and the padding keeps leading zeros: 0x0a gives "0a".
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string MD5String(std::string_view text) {
    md5 hash;
    hashText(hash, text);
    hash.Finalize();
    return PrintMD5(hash.digest());
}

std::optional<std::string> MD5File(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    md5 hash;
    std::array<char, kFileChunkSize> chunk{};
    while (file) {
        file.read(chunk.data(), chunk.size());
        // The last read usually comes up short and sets the fail state, yet its bytes still count,
        // so they are hashed before the loop tests the file again.
        hashText(hash, {chunk.data(), static_cast<std::size_t>(file.gcount())});
    }
    // A file that didn't open never reaches its end and gives nothing, while an empty file does
    // and gives the digest of an empty message.
    if (!file.eof()) {
        return std::nullopt;
    }
    hash.Finalize();
    return PrintMD5(hash.digest());
}
