/*
 * Checks the reading of sound velocity and model from bathymetry packets, and of temperatures and
 * register words from unit status packets. The tests write fields at fixed offsets into zeroed
 * byte arrays, then pass them on at full size and cut short, since the size argument decides how
 * much counts as present.
 */
#include "decode/decoders/PicoMBPacketInfo.h"

#include "TestBytes.h"

#include <gtest/gtest.h>

namespace {

using Tvl::Decode::picoMBSoundVelocity;
using Tvl::Decode::picoMBStatus;

// Identifier, model at byte 6, sound velocity at 16, beam count at 24, 4 n + n / 4 bytes of beams.
QByteArray bathymetry(quint32 beams, int size, quint16 model, float soundVelocity)
{
    // The size is not derived from beams, so a packet can claim more beams than it holds.
    QByteArray bytes(size, '\0');
    TestBytes::putU32(bytes, 0, 0x51C03BE5u);
    TestBytes::putU16(bytes, 6, model);
    TestBytes::putF32(bytes, 16, soundVelocity);
    TestBytes::putU32(bytes, 24, beams);
    return bytes;
}

TEST(PicoMBPacketInfoTest, BathymetryGivesSoundVelocityAndModel)
{
    // 8 beams: 36 + 32 + 2 bytes.
    const QByteArray whole = bathymetry(8, 70, 0x140, 1487.5f);
    double velocity = 0.0;
    qint32 model = 0;
    ASSERT_TRUE(picoMBSoundVelocity(whole.constData(), whole.size(), velocity, model));
    EXPECT_DOUBLE_EQ(velocity, 1487.5);
    EXPECT_EQ(model, 0x140);
    EXPECT_FALSE(picoMBSoundVelocity(whole.constData(), 69, velocity, model));
}

TEST(PicoMBPacketInfoTest, BeamCountsBeyondThePacketFail)
{
    // In 32 bits 4 n + 36 + n / 4 wraps to a small number for these counts.
    for (const quint32 beams : { 0xFFFFFFFFu, 0x40000000u, 0x3FFFFFF7u, 0xF0000000u }) {
        // After the 36 fixed bytes, 28 remain: room for 6 beams (24 + 1), not 7 (28 + 1).
        const QByteArray packet = bathymetry(beams, 64, 0x120, 1500.0f);
        double velocity = 0.0;
        qint32 model = 0;
        EXPECT_FALSE(picoMBSoundVelocity(packet.constData(), packet.size(), velocity, model))
            << std::hex << beams;
    }
    // With no beams the 36 fixed bytes are enough; 20 bytes end before the beam count at 24.
    const QByteArray shortest = bathymetry(0, 36, 0x120, 1500.0f);
    double velocity = 0.0;
    qint32 model = 0;
    EXPECT_TRUE(picoMBSoundVelocity(shortest.constData(), shortest.size(), velocity, model));
    EXPECT_FALSE(picoMBSoundVelocity(shortest.constData(), 20, velocity, model));
}

TEST(PicoMBPacketInfoTest, UnitStatusGivesTaggedRegisterWords)
{
    QByteArray status(1152, '\0');
    TestBytes::putU32(status, 0, 0x51C057A7u);
    for (int i = 0; i < 15; ++i) {
        TestBytes::putU32(status, 4 + 4 * i, 0x100u + static_cast<quint32>(i));
    }
    TestBytes::putU32(status, 68, 0x00000321u);
    // Overlaps the upper two of the four bytes written at 68, so it has to come second.
    TestBytes::putU16(status, 70, 0x0140);
    status[80] = 23;
    // Temperatures are signed bytes: read as unsigned, this one would give 251.
    status[81] = static_cast<char>(-5);
    status[82] = 40;
    const Tvl::Decode::PicoMBStatus read = picoMBStatus(status.constData(), status.size());
    ASSERT_TRUE(read.valid);
    EXPECT_EQ(read.model, 0x140);
    EXPECT_FLOAT_EQ(read.array1Temp, 23.0f);
    EXPECT_FLOAT_EQ(read.array2Temp, -5.0f);
    EXPECT_FLOAT_EQ(read.topsideTemp, 40.0f);
    ASSERT_EQ(read.registerWords.size(), 15);
    // The top four bits carry the register's position plus one: word 0 gets 1, word 14 gets 15
    // (0xF).
    EXPECT_EQ(read.registerWords.at(0), 0x10000100u);
    EXPECT_EQ(read.registerWords.at(14), 0xF000010Eu);

    // One byte under 1152 makes the whole status invalid, with no partial register list.
    const Tvl::Decode::PicoMBStatus shortPacket = picoMBStatus(status.constData(), 1151);
    EXPECT_FALSE(shortPacket.valid);
    EXPECT_TRUE(shortPacket.registerWords.isEmpty());
    const QByteArray bathy = bathymetry(0, 36, 0x120, 1500.0f);
    EXPECT_FALSE(picoMBStatus(bathy.constData(), bathy.size()).valid);
}

} // namespace
