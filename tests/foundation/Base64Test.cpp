#include "Base64.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace vlk;

namespace {

struct Vector {
    const char* Bytes;
    const char* Text;
};

// The test vectors of RFC 4648: every padding case.
const Vector kVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64Test, EncodesAndDecodesReferenceVectors)
{
    for (const auto& v : kVectors) {
        EXPECT_EQ(Base64Encode(v.Bytes), v.Text) << v.Bytes;
        EXPECT_EQ(Base64Decode(v.Text), v.Bytes) << v.Text;
    }
}

TEST(Base64Test, RoundTripsEveryByteAndLength)
{
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
    // The alphabet's last two characters appear for high sextets.
    EXPECT_EQ(Base64Encode("\xFB\xFF\xBF"), "+/+/");

    std::mt19937 rng(20110126);
    for (std::size_t len = 0; len <= 200; ++len) {
        std::string bytes(len, '\0');
        for (char& c : bytes) c = static_cast<char>(rng() & 0xFF);
        const std::string text = Base64Encode(bytes);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(Base64Decode(text), bytes) << "length " << len;
    }
}

TEST(Base64Test, SkipsLineBreaksAnywhere)
{
    EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy\r\n"), "foobar");
    EXPECT_EQ(Base64Decode("Zm\n9vYm\rFy"), "foobar");
    EXPECT_EQ(Base64Decode("Zm9vYg=\r\n="), "foob");
    EXPECT_EQ(Base64Decode("\r\n\r\n"), "");
}

TEST(Base64Test, RejectsMalformedText)
{
    const char* const bad[] = {
        "Zm9v!",       // outside the alphabet
        "Zm9v YmFy",   // blank
        "Zm9v\tYmFy",  // tab is no line break
        "Zm9-",        // URL-safe alphabet is not ours
        "Zm9\x80",     // high byte
        "Zm9",         // length not a multiple of 4
        "Zg=",         // padding cut short
        "Zm9vY",       // one character too many
        "Zm=v",        // data after padding inside a quartet
        "Z===",        // too much padding
        "====",        // padding alone
        "Zg==Zg==",    // data after a padded quartet
        "Zg==\r\n=",   // stray padding after the end
    };
    for (const char* text : bad) {
        EXPECT_THROW(Base64Decode(text), EBase64Error) << text;
    }
    const std::string message = MessageOf<Exception>([] { Base64Decode("Zm9v!"); });
    EXPECT_NE(message.find("0x21"), std::string::npos) << message;
}

TEST(Base64Test, DecodesEmbeddedZeroBytes)
{
    const std::string bytes("a\0b\0", 4);
    EXPECT_EQ(Base64Decode(Base64Encode(bytes)), bytes);
}

}  // namespace
