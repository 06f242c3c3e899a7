#include "modules/targets/TargetAccess.h"

#include "data/raw/RawDataTarget.h"
#include "decode/decoders/DecoderAIS.h"
#include "math/CRSDef.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>

using Tvl::Data::RawDataTarget;
using Tvl::Decode::DecoderAIS;
using Tvl::SurveyConfig::Devices::DecodeResult;
using Tvl::SurveyConfig::Devices::DecoderPacket;

namespace {

// Type 1 and the two-part type 5 are public examples; the type 18 and the two type 24
// parts were encoded by hand (python, ITU-R M.1371 bit layout). Every expected value below is what `gpsdecode -j` prints for
// the same lines.
const QList<QByteArray> sentences = {
    "!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5C",
    "!AIVDM,2,1,1,A,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0*1C",
    "!AIVDM,2,2,1,A,88888888880,2*25",
    "!AIVDM,1,1,,A,B3`l7@00=H4f0e7R495=8vg5h000,0*7A",
    "!AIVDM,1,1,,A,H3`l7@0ptu8@E:1`tp0000000000,0*35",
    "!AIVDM,1,1,,A,H3`l7@4U123401=@4ijkl01P6230,0*59",
};

void feed(TargetAccess &store, DecoderAIS &decoder, const QByteArray &line, double time)
{
    DecoderPacket packet;
    packet.deviceId = 3;
    packet.timeTag = time;
    packet.bytes = line.constData();
    packet.byteCount = int(line.size());
    const DecodeResult result = decoder.decode(packet);
    for (const auto &item : result.items) {
        if (const auto *targets = dynamic_cast<const RawDataTarget *>(item.get()))
            store.update(*targets);
    }
}

} // namespace

TEST(AisDecoderToStore, HoldsWhatGpsdecodeReports)
{
    TargetAccess store([] { return 1766000100.0; });
    store.setProjection(Tvl::Math::CRSDef(3857));
    DecoderAIS decoder;
    double time = 1766000000.0;
    for (const QByteArray &line : sentences)
        feed(store, decoder, line, time += 1.0);

    const AisTargetList &list = store.lockTargets();
    const auto &targets = list.targets();
    ASSERT_EQ(targets.size(), 3u);

    const AisTarget &moored = targets.at(477553000u);
    EXPECT_NEAR(moored.dynamicPart.longitude, -122.345833, 1e-6);
    EXPECT_NEAR(moored.dynamicPart.latitude, 47.582833, 1e-6);
    EXPECT_NEAR(moored.dynamicPart.courseOverGround, 51.0, 1e-4);
    EXPECT_NEAR(moored.dynamicPart.speedOverGround, 0.0, 1e-4);
    EXPECT_NEAR(moored.dynamicPart.heading, 181.0, 1e-4);
    EXPECT_EQ(moored.dynamicPart.navStatus, 5);

    const AisTarget &diadem = targets.at(351759000u);
    // The decoder keeps the sentence's blank padding; gpsdecode drops it.
    EXPECT_EQ(diadem.staticPart.name.trimmed(), "EVER DIADEM");
    EXPECT_EQ(diadem.staticPart.shipType, 70);
    EXPECT_FLOAT_EQ(diadem.staticPart.length, 225.0f + 70.0f); // to_bow + to_stern
    EXPECT_FLOAT_EQ(diadem.staticPart.width, 1.0f + 31.0f); // to_port + to_starboard
    EXPECT_NEAR(diadem.staticPart.draught, 12.2, 1e-4);

    const AisTarget &classB = targets.at(244123456u);
    EXPECT_EQ(classB.dynamicPart.classB, 1);
    EXPECT_NEAR(classB.dynamicPart.longitude, 4.123457, 1e-6);
    EXPECT_NEAR(classB.dynamicPart.latitude, 52.654322, 1e-6);
    EXPECT_NEAR(classB.dynamicPart.courseOverGround, 123.4, 1e-4);
    EXPECT_NEAR(classB.dynamicPart.speedOverGround, 5.3, 1e-4);
    EXPECT_NEAR(classB.dynamicPart.heading, 125.0, 1e-4);
    EXPECT_EQ(classB.staticPart.name.trimmed(), "NOORDER ZON");
    // Part B of the type 24 carries the ship type and the dimensions.
    EXPECT_EQ(classB.staticPart.shipType, 37);
    EXPECT_FLOAT_EQ(classB.staticPart.length, 12.0f + 6.0f); // to_bow + to_stern
    EXPECT_FLOAT_EQ(classB.staticPart.width, 2.0f + 3.0f); // to_port + to_starboard
    EXPECT_DOUBLE_EQ(classB.projectedAntenna.z, 1.0);
    store.unlockTargets();
}
