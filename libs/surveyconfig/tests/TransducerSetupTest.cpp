#include "surveyconfig/TransducerSetup.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace Tvl::SurveyConfig;
using Tvl::Math::Point3D;

namespace {

QString writeSetup(const TransducerSetup &setup)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    setup.writeXml(writer);
    return xml;
}

bool readSetup(const QString &xml, TransducerSetup &setup)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("TransducerSetup"))
            return setup.readXml(reader);
    }
    return false;
}

sMountingAngles angles(double pitch, double roll, double heading, int32_t extra = 0)
{
    sMountingAngles a;
    a.pitch = pitch;
    a.roll = roll;
    a.heading = heading;
    a.extra = extra;
    return a;
}

TransducerSetup separateHead()
{
    TransducerSetup setup;
    setup.setId(3001);
    setup.setName("Head 1");
    setup.setConfiguration(SeparateTxRx);
    setup.setSlotId(1);
    setup.setTxOffsetId(30002);
    setup.setRxOffsetId(30003);
    setup.setTxMounting(angles(0.5, -0.25, 1.125, 7));
    setup.setRxMounting(angles(-0.123456, 2.5, 180.0, 9));
    return setup;
}

} // namespace

TEST(TransducerSetupTest, Defaults)
{
    const TransducerSetup setup;
    EXPECT_EQ(setup.getItemType(), 8);
    EXPECT_EQ(setup.getTypeName(), "TransducerSetup");
    EXPECT_EQ(setup.getConfiguration(), 0);
    EXPECT_FALSE(setup.getRotateSeparately());
    ASSERT_EQ(setup.getHeadPoints().size(), 1);
    EXPECT_EQ(setup.getHeadPoints().at(0).x, 0.0);
    EXPECT_EQ(setup.getHeadVector().z, 0.0);
    EXPECT_TRUE(setup.isTxRxAligned());

    TransducerSetup changed = separateHead();
    changed.setHeadPoints({ Point3D(1, 2, 3), Point3D(4, 5, 6) });
    changed.reset();
    EXPECT_EQ(changed, TransducerSetup());
}

TEST(TransducerSetupTest, DefaultXml)
{
    EXPECT_EQ(writeSetup(TransducerSetup()),
        "<TransducerSetup ID=\"0\" Name=\"\"><Configuration>Unknown</Configuration>"
        "<SlotID>0</SlotID>"
        "<Mounting-Tx OffsetID=\"0\" Roll=\"0.000000\" Pitch=\"0.000000\" "
        "Heading=\"0.000000\"/>"
        "<Mounting-Rx OffsetID=\"0\" Roll=\"0.000000\" Pitch=\"0.000000\" "
        "Heading=\"0.000000\"/></TransducerSetup>");
}

TEST(TransducerSetupTest, XmlReadsBackIntoAFreshSetup)
{
    TransducerSetup setup = separateHead();
    setup.setTxMounting(angles(0.5, -0.25, 1.125));
    setup.setRxMounting(angles(-0.123456, 2.5, 180.0));
    const QString xml = writeSetup(setup);
    EXPECT_TRUE(xml.contains("<Configuration>Separate-TxRx</Configuration>"));
    EXPECT_TRUE(xml.contains("<Mounting-Rx OffsetID=\"30003\" Roll=\"2.500000\" "
                             "Pitch=\"-0.123456\" Heading=\"180.000000\"/>"));
    TransducerSetup back;
    ASSERT_TRUE(readSetup("<System><Heads>" + xml + "</Heads></System>", back));
    EXPECT_EQ(back, setup);
}

TEST(TransducerSetupTest, ReadingLeavesGeometryAndMountingIntegersAlone)
{
    TransducerSetup geometry;
    geometry.setRotateSeparately(true);
    geometry.setHeadPoints({ Point3D(1, 2, 3) });
    geometry.setHeadVector(Point3D(0.011, 0, -0.006));
    geometry.setTxMounting(angles(0, 0, 0, 4));
    ASSERT_TRUE(readSetup(writeSetup(separateHead()), geometry));
    EXPECT_TRUE(geometry.getRotateSeparately());
    EXPECT_EQ(geometry.getHeadPoints().size(), 1);
    EXPECT_EQ(geometry.getHeadPoints().at(0).z, 3.0);
    EXPECT_EQ(geometry.getHeadVector().x, 0.011);
    EXPECT_EQ(geometry.getTxMounting().extra, 4);
    EXPECT_EQ(geometry.getTxMounting().heading, 1.125);

    TransducerSetup fresh;
    ASSERT_TRUE(readSetup(writeSetup(geometry), fresh));
    EXPECT_FALSE(fresh.getRotateSeparately());
    EXPECT_EQ(fresh.getHeadVector().x, 0.0);
}

TEST(TransducerSetupTest, ReadingOddInput)
{
    TransducerSetup setup;
    ASSERT_TRUE(readSetup("<TransducerSetup ID=\"z\"><Configuration>combined-txrx"
                          "</Configuration><SlotID>x</SlotID>"
                          "<Mounting-Tx Roll=\"1.5\" Pitch=\"bad\"/>",
        setup));
    EXPECT_EQ(setup.getId(), 0);
    EXPECT_EQ(setup.getConfiguration(), 0);
    EXPECT_EQ(setup.getSlotId(), 0);
    EXPECT_EQ(setup.getTxMounting().roll, 1.5);
    EXPECT_EQ(setup.getTxMounting().pitch, 0.0);

    TransducerSetup untouched = separateHead();
    QXmlStreamReader reader("<Mounting-Tx/>");
    reader.readNext();
    reader.readNext();
    EXPECT_FALSE(untouched.readXml(reader));
    EXPECT_EQ(untouched, separateHead());
}

TEST(TransducerSetupTest, ConfigurationTexts)
{
    const char *texts[] = { "Unknown", "Combined-TxRx", "Separate-TxRx", "Separate-TxRx-Aligned" };
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(TransducerSetup::configurationToString(i), texts[i]);
    for (int32_t i = 1; i < 4; ++i)
        EXPECT_EQ(TransducerSetup::configurationFromString(texts[i]), i);
    EXPECT_EQ(TransducerSetup::configurationToString(4), "???");
    EXPECT_EQ(TransducerSetup::configurationToString(-1), "???");
    EXPECT_EQ(TransducerSetup::configurationFromString("Unknown"), 0);
    EXPECT_EQ(TransducerSetup::configurationFromString("???"), 0);
}

TEST(TransducerSetupTest, SettingMountingAnglesOfSeparateUnits)
{
    TransducerSetup setup = separateHead();
    setup.setMountingAngles(angles(1, 2, 3, 8));
    const sMountingAngles tx = setup.getTxMounting();
    const sMountingAngles rx = setup.getRxMounting();
    EXPECT_EQ(tx, angles(1, -0.25, 3, 7));
    EXPECT_EQ(rx, angles(-0.123456, 2, 180.0, 9));
    EXPECT_EQ(setup.getMountingAngles(), angles(1, 2, 3, 0));
    EXPECT_FALSE(setup.isTxRxAligned());
}

TEST(TransducerSetupTest, SettingMountingAnglesOfAlignedUnits)
{
    TransducerSetup aligned = separateHead();
    aligned.setConfiguration(SeparateTxRxAligned);
    TransducerSetup shared = separateHead();
    shared.setOffsetId(30002);
    for (TransducerSetup *setup : { &aligned, &shared }) {
        setup->setMountingAngles(angles(1, 2, 3, 8));
        EXPECT_EQ(setup->getTxMounting(), angles(1, 2, 3, 8));
        EXPECT_EQ(setup->getRxMounting(), angles(1, 2, 3, 8));
    }
    EXPECT_TRUE(shared.isTxRxAligned());
    EXPECT_EQ(shared.getRxOffsetId(), 30002);
    // Same angles, different locations.
    EXPECT_FALSE(aligned.isTxRxAligned());
}

TEST(TransducerSetupTest, ReversedReceiverHeading)
{
    const struct
    {
        double heading;
        bool reversed;
    } cases[] = { { 180, true }, { -180, true }, { 135, false }, { 225, false }, { 135.001, true },
        { 224.999, true }, { 0, false }, { 540, true }, { -135, false }, { -170, true } };
    for (const auto &c : cases) {
        TransducerSetup setup;
        setup.setRxMounting(angles(0, 0, c.heading));
        EXPECT_EQ(setup.isRxHeadingReversed(), c.reversed) << c.heading;
    }
}

TEST(TransducerSetupTest, CopySettingsTo)
{
    TransducerSetup target;
    target.setConfiguration(CombinedTxRx);
    target.setEnabled(false);
    target.setRotateSeparately(true);
    target.setHeadVector(Point3D(1, 1, 1));
    separateHead().copySettingsTo(target);
    EXPECT_EQ(target.getId(), 3001);
    EXPECT_EQ(target.getName(), "Head 1");
    EXPECT_EQ(target.getSlotId(), 1);
    EXPECT_EQ(target.getTxMounting(), separateHead().getTxMounting());
    EXPECT_EQ(target.getRxMounting(), separateHead().getRxMounting());
    EXPECT_EQ(target.getTxOffsetId(), 30002);
    EXPECT_EQ(target.getRxOffsetId(), 30003);
    EXPECT_EQ(target.getConfiguration(), CombinedTxRx);
    EXPECT_FALSE(target.isEnabled());
    EXPECT_TRUE(target.getRotateSeparately());
    EXPECT_EQ(target.getHeadVector().x, 1.0);
}

TEST(TransducerSetupTest, EqualityCoversGeometryButNotTheEnabledFlag)
{
    const TransducerSetup base = separateHead();
    TransducerSetup b = base;
    b.setEnabled(false);
    EXPECT_EQ(b, base);

    std::vector<TransducerSetup> changed(8, base);
    changed[0].setConfiguration(CombinedTxRx);
    changed[1].setSlotId(2);
    changed[2].setTxMounting(angles(0.5, -0.25, 1.125, 0));
    changed[3].setRxOffsetId(1);
    changed[4].setRotateSeparately(true);
    changed[5].setHeadPoints({ Point3D(), Point3D() });
    changed[6].setHeadPoints({ Point3D(0, 0, 1e-9) });
    changed[7].setHeadVector(Point3D(0, 1, 0));
    for (size_t i = 0; i < changed.size(); ++i)
        EXPECT_NE(changed[i], base) << i;
}
