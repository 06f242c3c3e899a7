#include "decode/parsers/MoxaIoSample.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;

TEST(MoxaIoSampleTest, WritesCountsThenValues)
{
    MoxaIoSample sample;
    sample.ip = "10.0.0.5";
    sample.modelNumber = 1240;
    sample.time = 1700000000.5;
    sample.analogInputs = { 0.125, 4 };
    sample.digitalInputs = { 1 };
    EXPECT_EQ(writeMoxaSentence(sample),
        "$TVLMOXA,Version=1,TimeSec1970=1700000000.5000,ModelNr=1240,IP=10.0.0.5,AICount=2,"
        "DICount=1,AOCount=0,DOCount=0,ROCount=0,0.125,4,1\r\n");
}

TEST(MoxaIoSampleTest, ReadsWhatWasWritten)
{
    const MoxaIoSample sample = readMoxaSentence(
        "$TVLMOXA,Version=1,TimeSec1970=1700000000.5000,ModelNr=1240,IP=10.0.0.5,AICount=2,"
        "DICount=3,AOCount=0,DOCount=0,ROCount=1,1.5,2.5,0,1,x,7\r\n");
    EXPECT_EQ(sample.modelNumber, 1240);
    EXPECT_EQ(sample.ip, "10.0.0.5");
    EXPECT_DOUBLE_EQ(sample.time, 1700000000.5);
    EXPECT_EQ(sample.analogInputs, QVector<double>({ 1.5, 2.5 }));
    EXPECT_EQ(sample.digitalInputs, QVector<double>({ 0, 1, 0 }));
    EXPECT_EQ(sample.relayOutputs, QVector<double>({ 7 }));
}

TEST(MoxaIoSampleTest, MissingValuesStayZeroAndOtherTextIsRefused)
{
    const MoxaIoSample shortSample
        = readMoxaSentence("$TVLMOXA,Version=1,ModelNr=1,AICount=3,4.5\r\n");
    EXPECT_EQ(shortSample.analogInputs, QVector<double>({ 4.5, 0, 0 }));
    for (const char *text : { "$TVLMOXA,Version=2,ModelNr=1,AICount=1,4",
             " $TVLMOXA,Version=1,ModelNr=1,AICount=1,4", "$GPGGA,1" })
        EXPECT_EQ(readMoxaSentence(text).modelNumber, 0) << text;
    // A corrupt count does not make the reader allocate for it.
    EXPECT_LE(
        readMoxaSentence("$TVLMOXA,Version=1,ModelNr=1,AICount=2000000000,4").analogInputs.size(),
        1024);
}
