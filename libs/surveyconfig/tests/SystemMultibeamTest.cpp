/*
 * Checks the multibeam system, whose transducer heads are the source of its observations.
 * Manufacturer and model choose the number of heads, their configuration and, for some Kongsberg
 * models, their geometry. Setting the system id or renumbering then builds observations from the
 * heads and the backscatter source. Edits to a head made after that reach the observations only at
 * the next renumbering, so the order of calls matters in many tests. Reading XML takes the heads
 * from the text instead of the model.
 */
#include "SystemTestUtil.h"
#include "XmlTestUtil.h"

#include "surveyconfig/ObservationLists.h"
#include "surveyconfig/systems/SystemMultibeam.h"

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using Tvl::Math::Point3D;

namespace {

// Returns just the kind-specific elements, starting at Manufacturer, without an enclosing
// properties element. Callers that feed the text back into a read must wrap it themselves.
QString kindText(const SystemMultibeam &system)
{
    QString text;
    QXmlStreamWriter writer(&text);
    system.writeKindXml(writer);
    return text;
}

// Compares without tolerance, so expected coordinates have to be the same literals the geometry
// yields.
bool samePoint(const Point3D &a, const Point3D &b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

TEST(SystemMultibeamTest, DefaultSystem)
{
    SystemMultibeam system;
    EXPECT_EQ(system.getManufacturer(), 1000);
    EXPECT_EQ(system.getModel(), 1001);
    ASSERT_EQ(system.getTransducerCount(), 1);
    EXPECT_EQ(system.getConfiguration(), CombinedTxRx);
    EXPECT_TRUE(system.getObservations().isEmpty());
    EXPECT_EQ(system.getSlotId(), 0);
    EXPECT_EQ(system.getBackscatterSource().type, 1);
    EXPECT_EQ(system.getBackscatterSource().description, "Per Beam Intensity");
    EXPECT_TRUE(system.getBackscatterSource().recordIds.empty());
    EXPECT_TRUE(system.producesSoundings());

    // Observations do not exist until an id is set. Id 3 gives the first observation 3 * 10000 + 1
    // = 30001 and the first head 3 * 1000 + 1 = 3001.
    system.setId(3);
    ASSERT_EQ(system.getObservations().size(), 1);
    const ObservationDef &bathymetry = system.getObservations().at(0);
    EXPECT_EQ(bathymetry.getName(), "Bathymetry");
    EXPECT_EQ(bathymetry.getObsType(), ObsMbeBathymetry);
    EXPECT_EQ(bathymetry.getId(), 30001);
    EXPECT_EQ(bathymetry.getSystemId(), 3);
    EXPECT_EQ(bathymetry.getUnitCode(), 0);
    EXPECT_EQ(bathymetry.getOffsetId(), 0);
    EXPECT_EQ(system.getTransducer(0).getId(), 3001);
}

TEST(SystemMultibeamTest, DefaultKindXml)
{
    const QString text = kindText(SystemMultibeam());
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "<Manufacturer>Generic</Manufacturer><Model>Generic-Combined-TxRx</Model>"
        "<BackscatterSource Type=\"1\" Description=\"Per Beam Intensity\" RecordCount=\"0\"/>"
        "<TransducerPairs><TransducerSetup")))
        << qPrintable(text);
    EXPECT_EQ(text.count(QStringLiteral("<TransducerSetup")), 1);
    EXPECT_FALSE(text.contains(QStringLiteral("Observations")));
}

TEST(SystemMultibeamTest, DerivedObservations)
{
    const struct
    {
        // Types above 1 add a backscatter observation after each head's bathymetry; 0 and 1 give
        // bathymetry only.
        int32_t backscatterType;
        std::vector<int32_t> types;
    } cases[] = {
        { 2, { ObsMbeBathymetry, ObsMbeBackscatter, ObsMbeBathymetry, ObsMbeBackscatter } },
        { 1, { ObsMbeBathymetry, ObsMbeBathymetry } },
        { 0, { ObsMbeBathymetry, ObsMbeBathymetry } },
        // Taken as unsigned, a negative type is large.
        { -1, { ObsMbeBathymetry, ObsMbeBackscatter, ObsMbeBathymetry, ObsMbeBackscatter } },
    };
    for (const auto &c : cases) {
        SystemMultibeam system(MbeManufacturerGeneric, MbeModelGenericCombinedDual);
        system.getTransducer(0).setOffsetId(6);
        system.getTransducer(0).setSlotId(0);
        system.getTransducer(1).setOffsetId(7);
        system.getTransducer(1).setSlotId(1);
        BackscatterSource source;
        source.type = c.backscatterType;
        system.setBackscatterSource(source);
        // The id comes last because this call builds the observations from the slots, offsets and
        // backscatter type set above.
        system.setId(3);
        const ObservationDefList &list = system.getObservations();
        ASSERT_EQ(list.size(), int(c.types.size()));
        for (int i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list.at(i).getObsType(), c.types[size_t(i)]);
            // Numbering runs on across the heads: with two observations per head the second head
            // gets 30003 and 30004.
            EXPECT_EQ(list.at(i).getId(), 30001 + i);
            EXPECT_EQ(list.at(i).getName(),
                c.types[size_t(i)] == ObsMbeBathymetry ? "Bathymetry" : "Backscatter");
            // Integer division maps an entry to its head. With four entries and two heads, indexes
            // 0 and 1 give head 0 and indexes 2 and 3 give head 1; with two entries, each index is
            // its own head.
            const int head = i * system.getTransducerCount() / list.size();
            EXPECT_EQ(list.at(i).getOffsetId(), 6 + head);
            EXPECT_EQ(list.at(i).getSlotId(), head);
        }
        EXPECT_EQ(system.getTransducer(1).getId(), 3002);
        // With backscatter, two observations share slot 1. The lookup returns the first of them,
        // the bathymetry at index 2.
        EXPECT_EQ(system.findObservationBySlot(1)->getObsType(), ObsMbeBathymetry);
        EXPECT_EQ(system.findObservationBySlot(1)->getOffsetId(), 7);
        EXPECT_EQ(system.findObservationBySlot(4), nullptr);
    }
}

TEST(SystemMultibeamTest, ModelLayouts)
{
    const struct
    {
        int32_t model;
        int heads;
        int32_t configuration;
    } cases[] = {
        { 0, 1, 1 },
        { 1001, 1, 1 },
        { 1002, 2, 1 },
        { 1003, 3, 1 },
        { 1004, 1, 2 },
        { 1005, 2, 2 },
        { 1006, 1, 3 },
        { 1007, 2, 3 },
        { 1100, 1, 1 },
        { 1101, 2, 1 },
        { 2001, 1, 2 },
        { 2005, 1, 2 },
        { 2006, 1, 1 },
        { 2010, 1, 1 },
        { 2011, 2, 1 },
        { 2013, 2, 2 },
        { 2014, 2, 2 },
        { 2016, 2, 1 },
        { 2019, 1, 1 },
        { 2020, 1, 2 },
        { 5002, 1, 1 },
        { 9999, 1, 1 },
    };
    for (const auto &c : cases) {
        // The manufacturer stays generic for every row, so the layout is shown to depend on the
        // model number alone. Numbers such as 0 and 9999 fall back to one combined head, yet
        // getModel still returns the number passed in.
        SystemMultibeam system(MbeManufacturerGeneric, c.model);
        EXPECT_EQ(system.getModel(), c.model);
        // A wrong head count must end the test here, because the loop indexes the heads by the
        // expected count.
        ASSERT_EQ(system.getTransducerCount(), c.heads) << c.model;
        for (int i = 0; i < c.heads; ++i)
            EXPECT_EQ(system.getTransducer(i).getConfiguration(), c.configuration) << c.model;
    }
}

TEST(SystemMultibeamTest, ModelTexts)
{
    EXPECT_EQ(multibeamModelToString(2013), "EM2040Dual-1Tx");
    EXPECT_EQ(multibeamModelToString(1007), "Separate-TxRx-Dual-Aligned");
    EXPECT_EQ(multibeamModelToString(5001), "WASSP-S3");
    EXPECT_EQ(multibeamModelToString(1008), "???");
    EXPECT_EQ(multibeamModelFromString(QStringLiteral("EM2040CDual")), 2016);
    EXPECT_EQ(multibeamModelFromString(QStringLiteral("em2040")), 0);
    EXPECT_EQ(multibeamManufacturerToString(5000), "ENL");
    EXPECT_EQ(multibeamManufacturerToString(8000), "???");
    EXPECT_EQ(multibeamManufacturerFromString(QStringLiteral("Norbit")), 7000);
    EXPECT_EQ(multibeamManufacturerFromString(QStringLiteral("Other")), 0);
}

TEST(SystemMultibeamTest, KongsbergHeadGeometry)
{
    SystemMultibeam system(MbeManufacturerKongsberg, MbeModelEM2040Dual1Tx);
    ASSERT_EQ(system.getTransducerCount(), 2);
    const Point3D points[]
        = { { 0, -0.0554, -0.012 }, { 0, 0.0132, -0.006 }, { 0, 0.0554, -0.012 } };
    // Both heads receive the same three points and the same vector; nothing is mirrored for the
    // second one.
    for (int i = 0; i < 2; ++i) {
        const TransducerSetup &head = system.getTransducer(i);
        EXPECT_EQ(head.getConfiguration(), SeparateTxRx);
        EXPECT_TRUE(head.getRotateSeparately());
        ASSERT_EQ(head.getHeadPoints().size(), 3);
        for (int p = 0; p < 3; ++p)
            EXPECT_TRUE(samePoint(head.getHeadPoints().at(p), points[p]));
        EXPECT_TRUE(samePoint(head.getHeadVector(), { 0.011, 0, -0.006 }));
    }
    EXPECT_TRUE(kindText(system).contains(QStringLiteral("<Model>EM2040Dual-1Tx</Model>")));

    // The same model under another manufacturer keeps two separate TxRx heads but gets no
    // geometry: a single default point, a default vector and no separate rotation. Both values of
    // the pair have to match for the table to apply.
    SystemMultibeam other(MbeManufacturerReson, MbeModelEM2040Dual1Tx);
    ASSERT_EQ(other.getTransducerCount(), 2);
    EXPECT_EQ(other.getConfiguration(), SeparateTxRx);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(other.getTransducer(i).getRotateSeparately());
        ASSERT_EQ(other.getTransducer(i).getHeadPoints().size(), 1);
        EXPECT_TRUE(samePoint(other.getTransducer(i).getHeadPoints().at(0), {}));
        EXPECT_TRUE(samePoint(other.getTransducer(i).getHeadVector(), {}));
    }

    const struct
    {
        int32_t model;
        Point3D firstPoint;
        Point3D vector;
    } cases[] = {
        { 2010, { 0, 0.085, -0.006 }, { 0, -0.038, -0.006 } },
        { 2015, { 0.0038, 0.04, -0.006 }, { -0.0455, 0, -0.006 } },
        { 2017, { 0.002, -0.1042, -0.0149 }, { 0.204, 0, -0.0315 } },
        { 2018, { 0, -0.1042, -0.0454 }, { 0.202, 0, -0.0619 } },
    };
    // One head per model is enough here, and only its first point and its vector are compared.
    for (const auto &c : cases) {
        SystemMultibeam s(MbeManufacturerKongsberg, c.model);
        EXPECT_TRUE(samePoint(s.getTransducer(0).getHeadPoints().at(0), c.firstPoint)) << c.model;
        EXPECT_TRUE(samePoint(s.getTransducer(0).getHeadVector(), c.vector)) << c.model;
    }
    // A Kongsberg model outside the geometry table has none.
    EXPECT_FALSE(SystemMultibeam(MbeManufacturerKongsberg, MbeModelEM710)
                     .getTransducer(0)
                     .getRotateSeparately());
}

TEST(SystemMultibeamTest, SetManufacturerModelKeepsRemainingHeads)
{
    SystemMultibeam system(MbeManufacturerGeneric, MbeModelGenericCombinedTriple);
    system.getTransducer(0).setName(QStringLiteral("Port"));
    system.getTransducer(2).setName(QStringLiteral("Stbd"));
    // Going from three heads to two drops the last head with its settings, while the first keeps
    // its name and the second takes on the new configuration.
    system.setManufacturerModel(MbeManufacturerGeneric, MbeModelSeparateDual);
    ASSERT_EQ(system.getTransducerCount(), 2);
    EXPECT_EQ(system.getTransducer(0).getName(), "Port");
    EXPECT_EQ(system.getTransducer(1).getConfiguration(), SeparateTxRx);
    system.setManufacturerModel(MbeManufacturerGeneric, MbeModelGenericCombinedTriple);
    ASSERT_EQ(system.getTransducerCount(), 3);
    // The third head is created anew when the count grows again, so the name "Stbd" does not come
    // back.
    EXPECT_EQ(system.getTransducer(2).getName(), "");
}

TEST(SystemMultibeamTest, ChangeManufacturerModel)
{
    SystemMultibeam system(MbeManufacturerGeneric, MbeModelGenericCombinedDual);
    sMountingAngles tx;
    tx.roll = 1.0;
    for (int i = 0; i < 2; ++i) {
        TransducerSetup &head = system.getTransducer(i);
        head.setName(QStringLiteral("H%1").arg(i));
        head.setId(50 + i);
        head.setSlotId(i + 1);
        head.setTxMounting(tx);
        // Tx and Rx offsets use different ranges, 10 and 20 upwards, so a swap of the two during
        // the change would show.
        head.setTxOffsetId(10 + i);
        head.setRxOffsetId(20 + i);
    }
    // False means that nothing was changed. An identical pair is refused, and so is the next call,
    // which would take the system from two heads to three. Unlike setManufacturerModel, this
    // method does not add heads.
    EXPECT_FALSE(
        system.changeManufacturerModel(MbeManufacturerGeneric, MbeModelGenericCombinedDual));
    EXPECT_FALSE(
        system.changeManufacturerModel(MbeManufacturerGeneric, MbeModelGenericCombinedTriple));
    EXPECT_EQ(system.getTransducerCount(), 2);
    EXPECT_EQ(system.getModel(), MbeModelGenericCombinedDual);

    // Both models have two heads, so the change is accepted. Only the configuration follows the
    // new model; name, id, slot, mounting and offsets stay with each head.
    ASSERT_TRUE(system.changeManufacturerModel(MbeManufacturerGeneric, MbeModelSeparateDual));
    EXPECT_EQ(system.getModel(), MbeModelSeparateDual);
    ASSERT_EQ(system.getTransducerCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const TransducerSetup &head = system.getTransducer(i);
        EXPECT_EQ(head.getConfiguration(), SeparateTxRx);
        EXPECT_EQ(head.getName(), QStringLiteral("H%1").arg(i));
        EXPECT_EQ(head.getId(), 50 + i);
        EXPECT_EQ(head.getSlotId(), i + 1);
        EXPECT_TRUE(head.getTxMounting() == tx);
        EXPECT_EQ(head.getTxOffsetId(), 10 + i);
        EXPECT_EQ(head.getRxOffsetId(), 20 + i);
    }
    // A change of manufacturer alone also counts.
    EXPECT_TRUE(system.changeManufacturerModel(MbeManufacturerKongsberg, MbeModelSeparateDual));
}

TEST(SystemMultibeamTest, SlotAndHeadLookups)
{
    SystemMultibeam system(MbeManufacturerGeneric, MbeModelGenericCombinedDual);
    // The system slot is the slot of head 0. The setter writes only there, and a later change on
    // that head is seen through the system getter.
    system.setSlotId(4);
    EXPECT_EQ(system.getSlotId(), 4);
    EXPECT_EQ(system.getTransducer(0).getSlotId(), 4);
    EXPECT_EQ(system.getTransducer(1).getSlotId(), 0);
    system.getTransducer(0).setSlotId(6);
    EXPECT_EQ(system.getSlotId(), 6);
    system.setId(2);
    // Head 1 was left at slot 0, so it is the match. Comparing addresses shows that the lookup
    // returns the system's own head and not a copy.
    EXPECT_EQ(system.findTransducerBySlot(0), &system.getTransducer(1));
    EXPECT_EQ(system.findTransducerBySlot(9), nullptr);
    EXPECT_EQ(system.findTransducerById(2001), &system.getTransducer(0));
    EXPECT_EQ(system.findTransducerById(2003), nullptr);

    SystemMultibeam noHeads;
    // A properties element without any heads makes the read fail and leaves the system with none.
    // The getters then give 0 and the slot setter has no head to write to.
    EXPECT_FALSE(readKindFromText(noHeads, propertiesText(QString())));
    EXPECT_EQ(noHeads.getSlotId(), 0);
    EXPECT_EQ(noHeads.getConfiguration(), 0);
    noHeads.setSlotId(3);
    EXPECT_EQ(noHeads.getSlotId(), 0);
}

TEST(SystemMultibeamTest, OffsetIdsComeFromTheHeads)
{
    SystemMultibeam system(MbeManufacturerGeneric, MbeModelGenericCombinedDual);
    system.getTransducer(0).setTxOffsetId(4);
    system.getTransducer(0).setRxOffsetId(9);
    system.getTransducer(1).setConfiguration(SeparateTxRx);
    system.getTransducer(1).setTxOffsetId(4);
    system.getTransducer(1).setRxOffsetId(5);
    // A combined head contributes its Tx offset only, so the 9 on head 0 is missing. The separate
    // head adds 4 and 5, and the repeated 4 is listed once.
    EXPECT_EQ(system.getObservationOffsetIds(), QList<int32_t>({ 4, 5 }));
    EXPECT_EQ(SystemMultibeam().getObservationOffsetIds(), QList<int32_t>({ 0 }));

    // Builds the observations while head 0 still has offset 4, which is what makes the stale value
    // below visible.
    system.setId(1);
    // Remapping covers Rx offsets of combined heads too, so 9 becomes 90 although it is not listed
    // above. Ids without a map entry, such as 5, stay as they are.
    system.remapOffsetIds({ { 4, 40 }, { 9, 90 } });
    EXPECT_EQ(system.getTransducer(0).getTxOffsetId(), 40);
    EXPECT_EQ(system.getTransducer(0).getRxOffsetId(), 90);
    EXPECT_EQ(system.getTransducer(1).getTxOffsetId(), 40);
    EXPECT_EQ(system.getTransducer(1).getRxOffsetId(), 5);
    // The observations follow at the next renumbering.
    EXPECT_EQ(system.getObservations().at(0).getOffsetId(), 4);
    system.renumberObservations();
    EXPECT_EQ(system.getObservations().at(0).getOffsetId(), 40);
}

TEST(SystemMultibeamTest, ReadingProperties)
{
    SystemMultibeam heads(MbeManufacturerGeneric, MbeModelGenericCombinedDual);
    // Cuts the text from the head list to its end, to be reused behind other manufacturer and
    // model elements.
    const QString pairs = kindText(heads).mid(kindText(heads).indexOf("<TransducerPairs>"));

    SystemMultibeam unknownModel;
    ASSERT_TRUE(readKindFromText(unknownModel,
        propertiesText(
            QStringLiteral("<Manufacturer>Kongsberg</Manufacturer><Model>EM9</Model>") + pairs)));
    // An unknown model text does not fail the read: the model becomes 0, the manufacturer is kept
    // and the heads still come from the text.
    EXPECT_EQ(unknownModel.getModel(), 0);
    EXPECT_EQ(unknownModel.getManufacturer(), MbeManufacturerKongsberg);
    EXPECT_EQ(unknownModel.getTransducerCount(), 2);
    EXPECT_FALSE(unknownModel.getTransducer(0).getRotateSeparately());

    // The head count is taken as read, not from the model.
    SystemMultibeam oneHead;
    ASSERT_TRUE(readKindFromText(oneHead,
        propertiesText(QStringLiteral("<Manufacturer>Kongsberg</Manufacturer>"
                                      "<Model>EM2040C</Model>")
            + pairs)));
    EXPECT_EQ(oneHead.getTransducerCount(), 2);
    // Geometry is applied after reading to the heads that were read, including the second one.
    EXPECT_TRUE(oneHead.getTransducer(1).getRotateSeparately());

    SystemMultibeam noHeads;
    // Setting the id first creates an observation, so the empty list after the failed read shows
    // that it was removed.
    noHeads.setId(2);
    EXPECT_FALSE(readKindFromText(
        noHeads, propertiesText(QStringLiteral("<Model>Generic-Combined-TxRx</Model>"))));
    EXPECT_EQ(noHeads.getTransducerCount(), 0);
    EXPECT_TRUE(noHeads.getObservations().isEmpty());

    SystemMultibeam offElement;
    // Here the properties element itself is absent, and the read fails before touching the default
    // head.
    EXPECT_FALSE(readKindFromText(offElement, pairs));
    EXPECT_EQ(offElement.getTransducerCount(), 1);
}

TEST(SystemMultibeamTest, BackscatterRecordsAccumulate)
{
    SystemMultibeam system;
    ASSERT_TRUE(readKindFromText(system,
        propertiesText(
            QStringLiteral("<BackscatterSource Type=\"x\" RecordCount=\"5\">"
                           "<BackscatterRecordID>7</BackscatterRecordID></BackscatterSource>"
                           "<TransducerPairs><TransducerSetup ID=\"1\"/></TransducerPairs>"
                           "<BackscatterRecordID>3</BackscatterRecordID>"))));
    // A type that is not a number reads as 0 and an absent description as empty text, replacing
    // the defaults 1 and "Per Beam Intensity".
    EXPECT_EQ(system.getBackscatterSource().type, 0);
    EXPECT_EQ(system.getBackscatterSource().description, "");
    // Record ids inside and after the BackscatterSource element end up in one sorted set.
    // RecordCount is not relied on: it says 5, but two ids are held.
    EXPECT_EQ(system.getBackscatterSource().recordIds, std::set<int32_t>({ 3, 7 }));
}

TEST(SystemMultibeamTest, RoundTripRenumbersHeads)
{
    SystemMultibeam original(MbeManufacturerReson, MbeModelSeparateDualAligned);
    original.setId(5);
    original.getTransducer(1).setName(QStringLiteral("Stbd"));
    original.getTransducer(1).setOffsetId(3);
    original.getTransducer(1).setSlotId(1);
    BackscatterSource source;
    source.type = 2;
    source.recordIds = { 12, 4 };
    source.description = QStringLiteral("Snippets");
    original.setBackscatterSource(source);
    // The observations date from setId above. Without this call they would lack the later slot,
    // offset and backscatter changes and differ from the list built on reading.
    original.renumberObservations();
    const QString text = writeToText(original);
    EXPECT_TRUE(text.contains(QStringLiteral("RecordCount=\"2\"")));
    // The ids were given as 12 and 4 but are held in a std::set, so they are written in ascending
    // order.
    EXPECT_LT(text.indexOf(QStringLiteral("<BackscatterRecordID>4<")),
        text.indexOf(QStringLiteral("<BackscatterRecordID>12<")));

    SystemMultibeam read;
    ASSERT_TRUE(readFromText(read, text));
    EXPECT_TRUE(read.equals(original));
    // equals ignores observations, so the lists need this separate comparison. Two heads with
    // backscatter type 2 give four entries.
    EXPECT_TRUE(equalObservationLists(read.getObservations(), original.getObservations()));
    EXPECT_EQ(read.getObservations().size(), 4);
    EXPECT_EQ(read.getTransducer(1).getId(), 5002);

    // The observations are not compared.
    SystemMultibeam withoutObservations(original);
    withoutObservations.getObservations().clear();
    EXPECT_TRUE(withoutObservations.equals(original));
    withoutObservations.getTransducer(0).setSlotId(8);
    EXPECT_FALSE(withoutObservations.equals(original));
}

TEST(SystemMultibeamTest, KeepOnlyOneTransducer)
{
    SystemMultibeam system(MbeManufacturerGeneric, MbeModelGenericCombinedTriple);
    for (int i = 0; i < 3; ++i)
        system.getTransducer(i).setSlotId(10 + i);
    // With three heads the valid indexes are 0 to 2, so 3 is ignored.
    system.keepOnlyTransducer(3);
    EXPECT_EQ(system.getTransducerCount(), 3);
    system.keepOnlyTransducer(1);
    ASSERT_EQ(system.getTransducerCount(), 1);
    // Slot 11 identifies the survivor as the former head 1, now at index 0. The model is not
    // adjusted and still names a three-head layout.
    EXPECT_EQ(system.getTransducer(0).getSlotId(), 11);
    EXPECT_EQ(system.getModel(), MbeModelGenericCombinedTriple);
}
