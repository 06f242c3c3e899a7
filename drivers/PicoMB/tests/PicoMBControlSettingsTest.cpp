#include "PicoMBControlSettings.h"
#include "PicoMBRegisterWord.h"
#include "decode/decoders/PicoMBStatus.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

QList<quint32> commandWords(const PicoMBControlSettings &settings)
{
    const QByteArray command = settings.toCommand();
    QList<quint32> words;
    for (int at = 0; at + 4 <= command.size(); at += 4) {
        words.append(qFromLittleEndian<quint32>(command.constData() + at));
    }
    return words;
}

// The six command words at their places in the sonar's 15-word register list.
QList<quint32> registerList(const QList<quint32> &command)
{
    QList<quint32> list;
    for (int i = 0; i < 15; ++i) {
        list.append(static_cast<quint32>(i + 1) << 28);
    }
    const int positions[] = { 0, 4, 6, 7, 12, 14 };
    for (int i = 0; i < 6; ++i) {
        list[positions[i]] = command.at(i);
    }
    return list;
}

TEST(PicoMBControlSettingsTest, DefaultRecordEncodesToTheKnownBytes)
{
    const PicoMBControlSettings settings;
    EXPECT_EQ(settings.toCommand().toHex(' '),
        QByteArray("00 00 fa 13 01 00 00 50 21 00 d0 77 a7 61 00 80 03 00 00 d0 00 00 00 f0"));
    EXPECT_EQ(commandWords(settings),
        (QList<quint32> { 0x13FA0000, 0x50000001, 0x77D00021, 0x800061A7, 0xD0000003, 0xF0000000 }));
}

TEST(PicoMBControlSettingsTest, DefaultWordsReadBackAsTheDefaultRecord)
{
    const QList<quint32> words
        = registerList({ 0x13FA0000, 0x50000001, 0x77D00021, 0x800061A7, 0xD0000003, 0xF0000000 });
    PicoMBControlSettings read;
    read.pingRate = 9;
    ASSERT_TRUE(read.fromRegisters(words, 0x120));
    EXPECT_TRUE(read.equals(PicoMBControlSettings()));
    EXPECT_FALSE(read.fromRegisters({}, 0x120));
}

TEST(PicoMBControlSettingsTest, PingPeriodFollowsRateAndModel)
{
    struct Case
    {
        qint32 rate;
        qint32 model;
        quint32 period;
    };
    const Case cases[] = { { 3, 0x120, 16665 }, { 6, 0x120, 8333 }, { 6, 0x140, 8332 },
        { 2, 0x140, 24999 } };
    for (const Case &c : cases) {
        PicoMBControlSettings settings;
        settings.pingRate = c.rate;
        settings.model = c.model;
        EXPECT_EQ(commandWords(settings).at(3), 0x80000000u | c.period)
            << c.rate << " pings with model " << std::hex << c.model;
    }
}

TEST(PicoMBControlSettingsTest, FrequencyCodes)
{
    struct Case
    {
        qint32 kHz;
        qint32 pulse;
        qint32 model;
        quint32 code;
    };
    const Case cases[] = { { 450, 500, 0x140, 0 }, { 450, 5000, 0x140, 0 }, { 450, 500, 0x120, 7 },
        { 450, 5000, 0x120, 6 }, { 380, 5000, 0x140, 4 }, { 360, 500, 0x120, 3 },
        { 400, 500, 0x120, 0 } };
    for (const Case &c : cases) {
        PicoMBControlSettings settings;
        settings.frequencyKHz = c.kHz;
        settings.pulseLengthUs = c.pulse;
        settings.model = c.model;
        EXPECT_EQ(commandWords(settings).at(1), 0x50000000u | c.code) << c.kHz << " kHz";
    }
    EXPECT_EQ(PicoMBControlSettings::frequencyFromCode(0), std::make_pair(337, 5000));
    EXPECT_EQ(PicoMBControlSettings::frequencyFromCode(7), std::make_pair(450, 500));
    EXPECT_EQ(PicoMBControlSettings::frequencyFromCode(9), std::make_pair(337, 500));
}

TEST(PicoMBControlSettingsTest, SwappedTvgLimitsEncodeAndReadBackInOrder)
{
    PicoMBControlSettings swapped;
    swapped.tvgMin = 30;
    swapped.tvgMax = 10;
    PicoMBControlSettings ordered;
    ordered.tvgMin = 10;
    ordered.tvgMax = 30;
    EXPECT_EQ(swapped.toCommand(), ordered.toCommand());
    PicoMBControlSettings read;
    ASSERT_TRUE(read.fromRegisters(registerList(commandWords(swapped)), 0x120));
    EXPECT_EQ(read.tvgMin, 10);
    EXPECT_EQ(read.tvgMax, 30);
}

TEST(PicoMBControlSettingsTest, OfferedValuesReadBack)
{
    for (const qint32 model : { 0x120, 0x140 }) {
        for (const qint32 kHz : { 337, 360, 380 }) {
            for (const qint32 gain : { 20, 25, 27, 30 }) {
                PicoMBControlSettings settings;
                settings.model = model;
                settings.frequencyKHz = kHz;
                settings.pulseLengthUs = 5000;
                settings.pgaGain = gain;
                settings.minRange = 3;
                settings.maxRange = 120;
                settings.pingRate = 10;
                settings.wcdReductionFactor = 2;
                settings.bottomDetectionMode = 1;
                PicoMBControlSettings read;
                ASSERT_TRUE(read.fromRegisters(registerList(commandWords(settings)), model));
                EXPECT_TRUE(read.equals(settings)) << kHz << " kHz, " << gain << " dB";
            }
        }
    }
}

TEST(PicoMBControlSettingsTest, ShortListsSetOnlyTheirPositions)
{
    PicoMBControlSettings read;
    ASSERT_TRUE(read.fromRegisters({ PicoMBRegisterWord::gainWord(1, 0, 0, 4000) }, 0x140));
    EXPECT_EQ(read.pgaGain, 20);
    EXPECT_EQ(read.tvgMax, 46);
    EXPECT_EQ(read.model, 0x140);
    EXPECT_EQ(read.maxRange, 240);
    EXPECT_EQ(read.pingRate, 2);

    EXPECT_FALSE(read.fromRegisterBytes(QByteArray(6, '\0'), 0x120));
    EXPECT_FALSE(read.fromRegisterBytes(QByteArray(), 0x120));
    ASSERT_TRUE(read.fromRegisterBytes(PicoMBControlSettings().toCommand().left(4), 0x120));
    EXPECT_EQ(read.pgaGain, 30);
}

TEST(PicoMBControlSettingsTest, MapForm)
{
    PicoMBControlSettings settings;
    settings.maxRange = 77;
    const QVariantMap map = settings.toMap();
    EXPECT_EQ(map.size(), 12);
    EXPECT_EQ(map.value(QStringLiteral("LastsoundVelo")).userType(), QMetaType::Double);
    EXPECT_EQ(map.value(QStringLiteral("Model")).toInt(), 288);

    PicoMBControlSettings other;
    other.maxRange = 5;
    EXPECT_FALSE(other.fromMap({ { QStringLiteral("MaxRange"), 10 } }));
    EXPECT_EQ(other.maxRange, 5);
    ASSERT_TRUE(other.fromMap(map));
    EXPECT_TRUE(other.equals(settings));

    ASSERT_TRUE(other.fromMap({ { QStringLiteral("PingRate"), 4 } }));
    EXPECT_EQ(other.lastSoundVelocity, 0.0);
    EXPECT_EQ(other.maxRange, 0);

    PicoMBControlSettings nan;
    nan.lastSoundVelocity = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(nan.differsFrom(nan));
}

TEST(PicoMBControlSettingsTest, RecordsOutsideTheOfferedRangeStillGiveSixWords)
{
    PicoMBControlSettings settings;
    settings.pingRate = 0;
    settings.lastSoundVelocity = 0.0;
    EXPECT_EQ(commandWords(settings).size(), 6);
}

TEST(PicoMBRegisterWordTest, FieldsTakeWordsApart)
{
    EXPECT_EQ(PicoMBRegisterWord::make(7, 0x21), 0x70000021u);
    EXPECT_EQ(PicoMBRegisterWord::value(0x77D00021u), 0x07D00021u);
    EXPECT_EQ(PicoMBRegisterWord::rangeWord(7, 8000, 33), 0x77D00021u);
    EXPECT_EQ(PicoMBRegisterWord::rangeFields(0x77D00021u), std::make_pair(33u, 8000u));
    const auto gain = PicoMBRegisterWord::gainFields(0x13FA0000u);
    EXPECT_EQ(gain.pgaCode, 3u);
    EXPECT_EQ(gain.low, 0u);
    EXPECT_EQ(gain.high, 4000u);
}

TEST(PicoMBStatusTest, MapRoundTrip)
{
    Tvl::Decode::PicoMBStatus status;
    status.valid = true;
    status.model = 0x140;
    status.firmware = 12;
    status.array1Temp = 21.5f;
    status.topsideTemp = 30.25f;
    status.registerWords = { 0x10000001, 0x20000002, 0x30000003 };
    const QVariantMap map = status.toMap();
    EXPECT_EQ(map.value(QStringLiteral("RegCount")).userType(), QMetaType::ULongLong);
    EXPECT_EQ(map.value(QStringLiteral("Reg3")).toUInt(), 0x30000003u);
    EXPECT_EQ(map.value(QStringLiteral("Array1Temp")).userType(), QMetaType::Float);

    Tvl::Decode::PicoMBStatus read;
    ASSERT_TRUE(read.fromMap(map));
    EXPECT_TRUE(read.valid);
    EXPECT_EQ(read.model, 0x140);
    EXPECT_FLOAT_EQ(read.topsideTemp, 30.25f);
    EXPECT_EQ(read.registerWords, status.registerWords);
    EXPECT_FALSE(read.fromMap({ { QStringLiteral("Model"), 1 } }));
    EXPECT_TRUE(read.registerWords.isEmpty());
}

} // namespace
