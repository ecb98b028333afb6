/*
 * Checks a cipher that turns text into a "K1" token and bytes into a sealed block, and reads both
 * back. The key is state shared by the whole process: the fixture sets it before each test, and a
 * test that changes it does so between sealing and opening. Opening gives an optional, so refusal
 * is an empty result, while sealing without a key throws.
 */
#include "platform/util/StringCipher.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class StringCipherTest : public ::testing::Test {
protected:
    void SetUp() override { setCipherKey(QByteArrayLiteral("test key setting")); }
    // Clears the key after each test, since it would otherwise outlive the fixture and be seen by
    // later tests.
    void TearDown() override { setCipherKey({}); }
};

} // namespace

TEST_F(StringCipherTest, TextRoundTripsAndStandsInXmlUnescaped)
{
    const QString cases[] = {
        QString(),
        QStringLiteral("SUCCESS|12|Jane"),
        QStringLiteral("<tag a=\"1\">&amp; ' \" >"),
        QStringLiteral("Ünïcødé ✓ 日本語 \U0001F3AC"),
        QString(QChar(0xFEFF)) + QStringLiteral("starts with a byte-order mark"),
        QString(5000, QLatin1Char('x')),
    };
    // The + asks for at least one character after the prefix, so the empty string must also give a
    // token longer than "K1".
    const QRegularExpression safe(QStringLiteral("^K1[A-Za-z0-9_-]+$"));
    for (const QString &plain : cases) {
        const QString enciphered = stringWithEncryption(plain);
        EXPECT_TRUE(safe.match(enciphered).hasMatch()) << enciphered.toStdString();
        const auto back = stringWithDecryption(enciphered);
        ASSERT_TRUE(back.has_value()) << plain.left(40).toStdString();
        EXPECT_EQ(*back, plain);
    }
}

TEST_F(StringCipherTest, EncipheringTwiceRoundTripsAndNoncesDiffer)
{
    const QString once = stringWithEncryption(QStringLiteral("Title"));
    EXPECT_NE(once, stringWithEncryption(QStringLiteral("Title")));
    const QString twice = stringWithEncryption(once);
    EXPECT_EQ(stringWithDecryption(*stringWithDecryption(twice)), QStringLiteral("Title"));
}

TEST_F(StringCipherTest, EverySealedByteIsAuthenticated)
{
    const QByteArray sealed = encryptBytes(QByteArrayLiteral("take 3 good"));
    // The 11 is the length of "take 3 good"; the other 29 bytes are overhead, 40 in all.
    ASSERT_EQ(sealed.size(), 1 + 12 + 11 + 16);
    for (qsizetype i = 0; i < sealed.size(); ++i) {
        QByteArray tampered = sealed;
        // XOR with 1 changes the byte whatever its value, so no position passes by luck.
        tampered[i] = char(tampered[i] ^ 0x01);
        EXPECT_FALSE(decryptBytes(tampered).has_value()) << "byte " << i;
        // A refused text leaves nothing behind for the next one.
        EXPECT_EQ(decryptBytes(sealed), QByteArrayLiteral("take 3 good")) << "after byte " << i;
    }
    for (qsizetype n = 0; n < sealed.size(); ++n)
        EXPECT_FALSE(decryptBytes(sealed.left(n)).has_value()) << "truncated to " << n;
    EXPECT_FALSE(decryptBytes(sealed + 'x').has_value());
    EXPECT_EQ(decryptBytes(sealed), QByteArrayLiteral("take 3 good"));
}

TEST_F(StringCipherTest, TextNotMadeByTheCipherFails)
{
    const QString good = stringWithEncryption(QStringLiteral("SUCCESS|1"));
    QString flipped = good;
    // Index 10 lies past the two-character prefix, and picking B when the character is already A
    // guarantees a real change.
    flipped[10] = flipped[10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    const QString cases[] = {
        QString(),
        QStringLiteral("K1"),
        QStringLiteral("SUCCESS|1"),
        QStringLiteral("K1AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"),
        good.left(good.size() - 1),
        good.mid(2),
        QStringLiteral("K2") + good.mid(2),
        good + QStringLiteral("="),
        good + QStringLiteral("<"),
        QStringLiteral(" ") + good,
        flipped,
    };
    for (const QString &text : cases)
        EXPECT_FALSE(stringWithDecryption(text).has_value()) << text.toStdString();
}

TEST_F(StringCipherTest, WrongOrMissingKeyFails)
{
    const QString enciphered = stringWithEncryption(QStringLiteral("secret"));
    setCipherKey(QByteArrayLiteral("another key setting"));
    EXPECT_FALSE(stringWithDecryption(enciphered).has_value());
    // Setting the first key again opens the old token, so the earlier refusal came from the key
    // and did not spoil the text.
    setCipherKey(QByteArrayLiteral("test key setting"));
    EXPECT_EQ(stringWithDecryption(enciphered), QStringLiteral("secret"));
    setCipherKey({});
    EXPECT_FALSE(cipherKeyIsSet());
    EXPECT_FALSE(stringWithDecryption(enciphered).has_value());
    EXPECT_THROW(stringWithEncryption(QStringLiteral("secret")), CipherKeyMissing);
}

TEST_F(StringCipherTest, PlainBytesThatAreNotUtf8FailAsText)
{
    // The length 9 is given explicitly; 0xff can't occur in valid UTF-8, so these bytes seal well
    // but are no text.
    const QByteArray sealed = encryptBytes(QByteArray("\xff\xfe broken", 9));
    // Builds the token by hand: the first sealed byte gives way to "K1" and the rest becomes
    // unpadded URL-safe base64. This must follow the layout of real tokens, or the refusal below
    // would no longer be about UTF-8.
    const QString text =
        QStringLiteral("K1") + QString::fromLatin1(sealed.mid(1).toBase64(QByteArray::Base64UrlEncoding |
                                                                          QByteArray::OmitTrailingEquals));
    EXPECT_TRUE(decryptBytes(sealed).has_value());
    EXPECT_FALSE(stringWithDecryption(text).has_value());
}
