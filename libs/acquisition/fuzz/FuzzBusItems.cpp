// Feeds arbitrary bytes to the stream forms of the bus items, as the remote link reads them:
// one byte naming the item's class, then its stream form, over and over in one stream, so
// that each read starts where the one before it stopped. The whole input is also read once
// as the clock-synchronisation status record.

#include "acquisition/items/AlertStatus.h"
#include "acquisition/items/ClockSyncStatus.h"
#include "acquisition/items/DelHeaveLoggerStatus.h"
#include "acquisition/items/LinePlanning.h"
#include "acquisition/items/Message_ParsedData.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/items/RawDataStatus.h"
#include "data/RawDataFactory.h"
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

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace Tvl;
using Maker = std::function<Data::IData_Ptr()>;

template <typename Item> Maker maker()
{
    return [] { return std::make_shared<Item>(); };
}

const std::vector<Maker> &makers()
{
    static const std::vector<Maker> list = [] {
        std::vector<Maker> found = { maker<OrvixShared::Message_ParsedData>(),
            maker<OrvixShared::Message_SurveyConfig>(), maker<OrvixShared::RawDataStatus>(),
            maker<OrvixShared::AlertStatus>(), maker<OrvixShared::DelHeaveLoggerStatus>(), maker<OrvixShared::LinePlanning>(),
            maker<Data::PingResult>(), maker<Data::VehiclePosResult>(), maker<Data::FixResult>(),
            maker<Data::LineOffsetResult>(), maker<Data::DredgeResult>(),
            maker<Data::DetectedObject>(), maker<Data::GridStatus>(), maker<Data::LoggerStatus>(),
            maker<Data::AnchorStatusContainer>(), maker<Data::CustomItemResult>() };
        // Every raw-data kind the factory knows.
        for (qint32 kind = 0; kind < 64; ++kind) {
            if (Data::createRawData(kind))
                found.push_back([kind]() -> Data::IData_Ptr { return Data::createRawData(kind); });
        }
        return found;
    }();
    return list;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    OrvixShared::ClockSyncStatus clock;
    clock.fromBytes(bytes);

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    while (!stream.atEnd() && stream.status() == QDataStream::Ok) {
        quint8 selector = 0;
        stream >> selector;
        const Data::IData_Ptr item = makers()[selector % makers().size()]();
        if (!item->readFromStream(stream))
            break;
        // What was read whole must write again.
        QByteArray written;
        QDataStream out(&written, QIODevice::WriteOnly);
        if (!item->writeToStream(out))
            std::abort();
    }
    return 0;
}
