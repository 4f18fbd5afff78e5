// SHA-256 and HMAC-SHA256 against the published test vectors (FIPS 180-4's examples
// and RFC 4231), across the padding edges where one more byte needs a second block.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/Digest.h"

using vd::Digest::Hex;
using vd::Digest::HmacSha256;
using vd::Digest::Sha256;

TEST(DigestTest, Sha256MatchesThePublishedDigests) {
    const struct {
        std::string message, digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the length no longer fits the first block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.substr(0, 20) + " (" + std::to_string(c.message.size()) + " bytes)");
        EXPECT_EQ(Hex(Sha256(c.message)), c.digest);
    }
}

TEST(DigestTest, Sha256OfEveryLengthAroundABlockDiffers) {
    // 55, 56, 63, 64 and 65 bytes straddle the one-block and two-block paddings: each length
    // gives its own digest (a padding fault makes two of them equal or cuts a byte off).
    std::set<std::string> seen;
    for (size_t n : {54u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u}) seen.insert(Sha256(std::string(n, 'x')));
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_EQ(Hex(Sha256(std::string(64, 'a'))), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb");
}

TEST(DigestTest, HmacSha256MatchesRfc4231) {
    const struct {
        std::string key, message, mac;
    } cases[] = {
        {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        // A key longer than a block is hashed first.
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Hex(HmacSha256(c.key, c.message)), c.mac);
    }
}
