#include "TestItems.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/AlertStatus.h"
#include "acquisition/items/DelHeaveLoggerStatus.h"
#include "acquisition/items/EsProcSettingsChangeRequest.h"
#include "acquisition/items/Message_ParsedData.h"
#include "acquisition/items/Message_RawData.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/items/RawDataStatus.h"
#include "acquisition/settings/GlobalSettings.h"
#include "data/results/AnchorStatusContainer.h"
#include "data/results/CustomItemResult.h"
#include "data/results/DetectedObject.h"
#include "data/results/DredgeResult.h"
#include "data/results/FixResult.h"
#include "data/results/GridStatus.h"
#include "data/results/LineOffsetResult.h"
#include "data/results/LoggerStatus.h"
#include "data/results/PingResult.h"
#include "data/results/VehiclePosResult.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace Tvl::OrvixShared;
using TestItems::KindItem;

TEST(OrvixMessageTest, DefaultMessageCarriesNothing)
{
    const OrvixMessage message;
    EXPECT_EQ(message.senderId(), 0);
    EXPECT_EQ(message.data(), nullptr);
    // Kind 0 stands for no item, so dataKind can be asked without checking data first.
    EXPECT_EQ(message.dataKind(), 0);
    EXPECT_EQ(message.asRawData(), nullptr);
    EXPECT_EQ(message.asPingResult(), nullptr);
}

TEST(OrvixMessageTest, TakesOwnershipOfARawItem)
{
    std::atomic<int> destroyed { 0 };
    {
        // The message takes over the raw pointer, so the test must not delete it.
        const OrvixMessage message(3, new KindItem(502, &destroyed));
        EXPECT_EQ(message.senderId(), 3);
        EXPECT_EQ(message.dataKind(), 502);
        const OrvixMessage copy = message;
        // Two messages now hold the item. After the block the count must be exactly 1: 0 would
        // mean a leak, 2 a double delete.
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(OrvixMessageTest, CopiesShareTheItem)
{
    const auto item = std::make_shared<Message_RawData>();
    const OrvixMessage message(4, item);
    OrvixMessage assigned;
    assigned = message;
    const OrvixMessage copied(message);
    EXPECT_EQ(assigned.data().get(), item.get());
    EXPECT_EQ(copied.data().get(), item.get());
    EXPECT_EQ(assigned.senderId(), 4);
    // The four owners are item, message, assigned and copied. A higher count would mean that a
    // hidden reference is kept somewhere.
    EXPECT_EQ(item.use_count(), 4);
}

TEST(OrvixMessageTest, TypedAccessorsTestTheClassNotTheKind)
{
    const OrvixMessage rawData(1, std::make_shared<Message_RawData>());
    const OrvixMessage request(1, std::make_shared<EsProcSettingsChangeRequest>());
    const OrvixMessage ping(1, std::make_shared<Tvl::Data::PingResult>());
    // Claims the kinds of those classes without being one of them.
    const OrvixMessage impostorRaw(1, std::make_shared<KindItem>(504));
    const OrvixMessage impostorPing(1, std::make_shared<KindItem>(100));

    // Compares addresses, so the accessor has to return the carried item itself and not a copy.
    EXPECT_EQ(rawData.asRawData(), rawData.data().get());
    EXPECT_EQ(rawData.dataKind(), 504);
    EXPECT_EQ(rawData.asEsProcSettingsChangeRequest(), nullptr);
    EXPECT_EQ(rawData.asPingResult(), nullptr);

    EXPECT_EQ(request.asEsProcSettingsChangeRequest(), request.data().get());
    EXPECT_EQ(request.dataKind(), 507);
    EXPECT_EQ(request.asRawData(), nullptr);

    EXPECT_EQ(ping.asPingResult(), ping.data().get());
    EXPECT_EQ(ping.dataKind(), 100);
    EXPECT_EQ(ping.asRawData(), nullptr);

    EXPECT_EQ(impostorRaw.asRawData(), nullptr);
    EXPECT_EQ(impostorPing.asPingResult(), nullptr);
}

namespace {

// One typed accessor: its name, the kind of its class, a new item of that class and the
// accessor's answer as a plain pointer.
struct Accessor
{
    std::string name;
    qint32 kind;
    std::function<Tvl::Data::IData_Ptr()> make;
    // Returning const void * gives accessors of different classes one signature, so they fit in
    // one vector.
    std::function<const void *(const OrvixMessage &)> get;
};

// Item is named at the call, and the member pointer must return that same class, so a row pairing
// an accessor with the wrong class does not compile.
template <class Item>
Accessor accessor(const char *name, qint32 kind, Item *(OrvixMessage::*get)() const)
{
    // The item is made anew on each call with the default constructor, which the classes in the
    // table therefore need.
    return { name, kind, [] { return std::make_shared<Item>(); },
        [get](const OrvixMessage &m) -> const void * { return (m.*get)(); } };
}

// One row per accessor: name, expected kind and member function. A row added here is checked
// against the others without further code.
std::vector<Accessor> accessors()
{
    using namespace Tvl::Data;
    return {
        accessor<PingResult>("asPingResult", 100, &OrvixMessage::asPingResult),
        accessor<VehiclePosResult>("asVehiclePosResult", 101, &OrvixMessage::asVehiclePosResult),
        accessor<FixResult>("asFixResult", 102, &OrvixMessage::asFixResult),
        accessor<DetectedObject>("asDetectedObject", 103, &OrvixMessage::asDetectedObject),
        accessor<LineOffsetResult>("asLineOffsetResult", 104, &OrvixMessage::asLineOffsetResult),
        accessor<GridStatus>("asGridStatus", 105, &OrvixMessage::asGridStatus),
        accessor<DredgeResult>("asDredgeResult", 106, &OrvixMessage::asDredgeResult),
        accessor<CustomItemResult>("asCustomItemResult", 107, &OrvixMessage::asCustomItemResult),
        accessor<LoggerStatus>("asLoggerStatus", 108, &OrvixMessage::asLoggerStatus),
        accessor<AnchorStatusContainer>(
            "asAnchorStatusContainer", 109, &OrvixMessage::asAnchorStatusContainer),
        accessor<Message_SurveyConfig>("asSurveyConfig", 200, &OrvixMessage::asSurveyConfig),
        accessor<GlobalSettings>("asGlobalSettings", 500, &OrvixMessage::asGlobalSettings),
        accessor<RawDataStatus>("asRawDataStatus", 502, &OrvixMessage::asRawDataStatus),
        accessor<Message_ParsedData>("asParsedData", 503, &OrvixMessage::asParsedData),
        accessor<Message_RawData>("asRawData", 504, &OrvixMessage::asRawData),
        accessor<AlertStatus>("asAlertStatus", 506, &OrvixMessage::asAlertStatus),
        accessor<EsProcSettingsChangeRequest>(
            "asEsProcSettingsChangeRequest", 507, &OrvixMessage::asEsProcSettingsChangeRequest),
        accessor<DelHeaveLoggerStatus>(
            "asDelHeaveLoggerStatus", 508, &OrvixMessage::asDelHeaveLoggerStatus),
    };
}

} // namespace

// Each accessor answers for its own class alone, and never for an item that only claims
// the class's kind.
TEST(OrvixMessageTest, EveryTypedAccessorAnswersForItsClassOnly)
{
    const std::vector<Accessor> all = accessors();
    for (const Accessor &item : all) {
        // A real item of the row's class, which also confirms that the class reports the kind
        // listed in the table.
        const OrvixMessage message(1, item.make());
        EXPECT_EQ(message.dataKind(), item.kind) << item.name;
        // Has the right kind but the wrong class, so even the row's own accessor must answer null.
        const OrvixMessage impostor(1, std::make_shared<KindItem>(item.kind));
        for (const Accessor &asked : all) {
            // Both loops run over the same vector by reference, so equal addresses mean the same
            // row. The expected value is the address of the IData part, which matches the
            // accessor's answer only while that base lies at the start of the class.
            const void *expected = &asked == &item ? message.data().get() : nullptr;
            EXPECT_EQ(asked.get(message), expected) << asked.name << " on " << item.name;
            EXPECT_EQ(asked.get(impostor), nullptr) << asked.name << " on kind " << item.kind;
            // A message without an item must give null rather than crash the accessor.
            EXPECT_EQ(asked.get(OrvixMessage()), nullptr) << asked.name;
        }
    }
}
