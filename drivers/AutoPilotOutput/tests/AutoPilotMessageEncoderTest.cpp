/*
 * Compares the encoder's sentences with complete expected texts, checksums included. A setup
 * chooses the talker and the messages, and an AutoPilotData supplies the values; encode() returns
 * id and sentence pairs for the chosen messages, while encodeMessage() builds a single one. Most
 * tests start from the same worked example and change only the values under test. The last larger
 * test hands every kind of sentence to two outside decoders, so that the encoder is not judged by
 * its own rules alone.
 */
#include "AutoPilotMessageEncoder.h"
#include "APOSetup.h"

#include "testing/NmeaCheckers.h"

#include <QStringList>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace {

// The worked example: -0.01234 nautical miles with 5 decimals, section 45.0, to the end 47.26.
AutoPilotData example()
{
    AutoPilotData data;
    data.lineName = QStringLiteral("L1");
    // The sign only selects the direction letter: a negative value is left of the line and gives
    // 0.01234 with R.
    data.crossTrackError = -0.01234;
    data.distanceUnit = 104;
    data.distancePrecision = 5;
    data.bearingOriginToDestination = 45.0;
    data.bearingPositionToDestination = 47.26;
    return data;
}

APOSetup allMessages()
{
    APOSetup setup;
    // The ids run without gaps from 10280 to 10286, seven messages in all. The default 10281 is
    // already in the set, so inserting it again changes nothing.
    for (int id = AutoPilotMessageEncoder::idAPA; id <= AutoPilotMessageEncoder::idHDT; ++id) {
        setup.UsedMessages.insert(id);
    }
    return setup;
}

} // namespace

TEST(AutoPilotMessageEncoderTest, ApbOfTheWorkedExample)
{
    const APOSetup setup;
    const AutoPilotMessageEncoder encoder(setup);
    EXPECT_EQ(encoder.encodeMessage(AutoPilotMessageEncoder::idAPB, example()),
        QStringLiteral("$GPAPB,A,A,0.01234,R,N,V,V,45.0,T,L1,47.3,T,47.3,T,D*2C\r\n"));
}

TEST(AutoPilotMessageEncoderTest, NumbersUseTheDecimalPointUnderAGermanLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text that the returned
    // pointer refers to.
    const std::string restore = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "locales-all is not installed";
    char german[16];
    std::snprintf(german, sizeof german, "%.1f", 45.0);
    // Proves that the German locale is really in force; without this the test could pass and show
    // nothing.
    EXPECT_STREQ(german, "45,0");
    const APOSetup setup;
    const QString apb
        = AutoPilotMessageEncoder(setup).encodeMessage(AutoPilotMessageEncoder::idAPB, example());
    // Restored before the comparison, so that the locale does not leak into the tests that follow
    // in this process.
    std::setlocale(LC_ALL, restore.c_str());
    EXPECT_EQ(apb, QStringLiteral("$GPAPB,A,A,0.01234,R,N,V,V,45.0,T,L1,47.3,T,47.3,T,D*2C\r\n"));
}

TEST(AutoPilotMessageEncoderTest, DefaultSetSendsApbAloneAndAnEmptySetNothing)
{
    APOSetup setup;
    const auto sentences = AutoPilotMessageEncoder(setup).encode(example());
    ASSERT_EQ(sentences.size(), 1);
    EXPECT_EQ(sentences[0].first, AutoPilotMessageEncoder::idAPB);
    // These ids lie just below and just above the known range, so they are skipped without an
    // error.
    setup.UsedMessages = { 10279, 10287 };
    EXPECT_TRUE(AutoPilotMessageEncoder(setup).encode(example()).isEmpty());
    EXPECT_TRUE(AutoPilotMessageEncoder(setup).encodeMessage(10287, example()).isEmpty());
}

TEST(AutoPilotMessageEncoderTest, SteeringDirectionUnitAndValidity)
{
    struct Case
    {
        double crossTrack;
        qint32 unit;
        qint32 precision;
        bool valid;
        const char *xte;
    };
    // Zero and negative zero must both give R and no minus sign. Invalid data keeps its distance
    // but changes the status to V and the mode to E.
    const Case cases[] = {
        { 0.0, 104, 5, true, "$GPXTE,A,A,0.00000,R,N,D*28\r\n" },
        { -0.0, 104, 5, true, "$GPXTE,A,A,0.00000,R,N,D*28\r\n" },
        { -0.01234, 104, 5, false, "$GPXTE,V,A,0.01234,R,N,E*3A\r\n" },
        // Right of the line steers left; 1 m in international feet.
        { 3.280839895, 102, 2, true, "$GPXTE,A,A,3.28,L,f,D*27\r\n" },
    };
    for (const Case &c : cases) {
        AutoPilotData data = example();
        data.crossTrackError = c.crossTrack;
        data.distanceUnit = c.unit;
        data.distancePrecision = c.precision;
        data.valid = c.valid;
        const APOSetup setup;
        EXPECT_EQ(
            AutoPilotMessageEncoder(setup).encodeMessage(AutoPilotMessageEncoder::idXTE, data),
            QString::fromLatin1(c.xte))
            << c.crossTrack;
    }
}

TEST(AutoPilotMessageEncoderTest, UnknownUnitCodesGiveMetres)
{
    // Codes without a letter of their own are labelled M. The number is not converted, so it must
    // already be in metres.
    for (qint32 unit : { 100, 101, 7 }) {
        AutoPilotData data = example();
        data.distanceUnit = unit;
        const APOSetup setup;
        EXPECT_TRUE(AutoPilotMessageEncoder(setup)
                        .encodeMessage(AutoPilotMessageEncoder::idXTE, data)
                        .contains(QStringLiteral(",R,M,D*")));
    }
}

TEST(AutoPilotMessageEncoderTest, EmptyNameAndSpeeds)
{
    AutoPilotData data = example();
    data.lineName.clear();
    data.speed = 5.0;
    // Heading and course differ on purpose, so that VHW and VTG cannot swap them unnoticed.
    data.heading = 88.0;
    data.courseOverGround = 90.0;
    const APOSetup setup;
    const AutoPilotMessageEncoder encoder(setup);
    EXPECT_EQ(encoder.encodeMessage(AutoPilotMessageEncoder::idBWW, data),
        QStringLiteral("$GPBWW,45.0,T,,,,*1E\r\n"));
    EXPECT_TRUE(encoder.encodeMessage(AutoPilotMessageEncoder::idAPA, data)
                    .startsWith(QStringLiteral("$GPAPA,A,A,0.01234,R,N,V,V,45.0,T,*")));
    // 5 m/s is 9.72 kn and 18 km/h.
    EXPECT_EQ(encoder.encodeMessage(AutoPilotMessageEncoder::idVTG, data),
        QStringLiteral("$GPVTG,90.0,T,,M,9.7,N,18.0,K*6E\r\n"));
    EXPECT_EQ(encoder.encodeMessage(AutoPilotMessageEncoder::idVHW, data),
        QStringLiteral("$GPVHW,88.0,T,,,9.7,N,18.0,K*26\r\n"));
}

TEST(AutoPilotMessageEncoderTest, ReservedCharactersInTheNameCannotForgeFields)
{
    AutoPilotData data = example();
    // A comma would start a new field, an asterisk the checksum, and a line end or dollar sign a
    // new sentence.
    data.lineName = QStringLiteral("A*B,C\r\n$D");
    const APOSetup setup;
    const QString apa
        = AutoPilotMessageEncoder(setup).encodeMessage(AutoPilotMessageEncoder::idAPA, data);
    // Each reserved character becomes one underscore, so CR, LF and the dollar sign before D give
    // three in a row.
    EXPECT_EQ(apa.left(apa.indexOf(QLatin1Char('*'))),
        QStringLiteral("$GPAPA,A,A,0.01234,R,N,V,V,45.0,T,A_B_C___D"));
    EXPECT_EQ(apa.count(QLatin1Char('*')), 1);
    EXPECT_EQ(apa.count(QStringLiteral("\r\n")), 1);
    // Letters outside ASCII are replaced as well, again one for one.
    EXPECT_EQ(AutoPilotMessageEncoder::safeField(QStringLiteral("K\u00e4se!^~\\\t")),
        QStringLiteral("K_se_____"));
}

TEST(AutoPilotMessageEncoderTest, TalkerIsTwoLettersOrDigitsAtMost)
{
    // An empty talker is kept as it is, while one with a character other than a letter or digit
    // gives way to GP.
    const struct
    {
        const char *talker;
        const char *start;
    } cases[] = { { "GP", "$GPAPB," }, { "II", "$IIAPB," }, { "", "$APB," }, { "A*", "$GPAPB," },
        { "GPS", "$GPAPB," }, { "$G", "$GPAPB," } };
    for (const auto &c : cases) {
        APOSetup setup;
        setup.TalkerID = QString::fromLatin1(c.talker);
        const QString apb = AutoPilotMessageEncoder(setup).encodeMessage(
            AutoPilotMessageEncoder::idAPB, example());
        EXPECT_TRUE(apb.startsWith(QString::fromLatin1(c.start)))
            << c.talker << " " << apb.toStdString();
        EXPECT_TRUE(apb.contains(QLatin1Char('*')));
    }
    APOSetup setup;
    setup.TalkerID.clear();
    // The checksum is an XOR over the characters after the dollar sign. Leaving out G (47) and P
    // (50) removes hex 17, which turns 2C into 3B.
    EXPECT_EQ(
        AutoPilotMessageEncoder(setup).encodeMessage(AutoPilotMessageEncoder::idAPB, example()),
        QStringLiteral("$APB,A,A,0.01234,R,N,V,V,45.0,T,L1,47.3,T,47.3,T,D*3B\r\n"));
}

TEST(AutoPilotMessageEncoderTest, LongNamesKeepTheSentenceWithinTheStandardLength)
{
    AutoPilotData data = example();
    // The name alone is longer than a whole sentence may be, so the encoder has to shorten it.
    data.lineName = QString(120, QLatin1Char('N'));
    const APOSetup setup = allMessages();
    const AutoPilotMessageEncoder encoder(setup);
    for (const auto &[id, sentence] : encoder.encode(data)) {
        EXPECT_LE(sentence.size(), AutoPilotMessageEncoder::maxSentenceLength) << id;
        // The cut must fall inside the name and leave the line end in place.
        EXPECT_TRUE(sentence.endsWith(QStringLiteral("\r\n")));
    }
}

TEST(AutoPilotMessageEncoderTest, EverySentenceReadsBackWithIndependentDecoders)
{
    QStringList sentences;
    const APOSetup setup = allMessages();
    for (bool valid : { true, false }) {
        AutoPilotData data = example();
        data.valid = valid;
        data.speed = 3.2;
        data.heading = 271.44;
        data.courseOverGround = 268.0;
        // Covers a plain name, an empty one, one full of reserved characters and one that must be
        // shortened.
        for (const QString &name : { QStringLiteral("L1"), QString(),
                 QStringLiteral("bad*name,with$things\r\n"), QString(90, QLatin1Char('x')) }) {
            data.lineName = name;
            for (const auto &pair : AutoPilotMessageEncoder(setup).encode(data)) {
                sentences << pair.second;
            }
        }
    }
    // Two validity states, four names and seven messages make 56. A shorter list would let the
    // decoders pass without having seen everything.
    ASSERT_EQ(sentences.size(), 56);
    // Only checksum complaints count here; other warnings from this decoder are accepted.
    EXPECT_FALSE(Testing::gpsdecodeWarnings(sentences).contains(QStringLiteral("checksum")));
    EXPECT_EQ(Testing::pynmea2Refusals(sentences), QString());
}

TEST(AutoPilotMessageEncoderTest, MessageNames)
{
    EXPECT_EQ(AutoPilotMessageEncoder::messageName(10280), QStringLiteral("APA"));
    EXPECT_EQ(AutoPilotMessageEncoder::messageName(10286), QStringLiteral("HDT"));
    // The first id past the known range has no name and gives an empty string.
    EXPECT_EQ(AutoPilotMessageEncoder::messageName(10287), QString());
}
