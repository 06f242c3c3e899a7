#pragma once

#include "data/IData.h"

#include <QtGlobal>

#include <vector>

namespace GenericExport {

// One raw-packet record of a recorded raw file as an exporter sees it.
struct ExportPacket
{
    int deviceId = 0;
    int decoderKind = 0;
    int messageType = 0;
    double time = 0.0; // seconds since 1970 UTC
    // Decoded items (empty unless the job decodes) and, per item, its system id; 0 when
    // the item reaches no configured system.
    std::vector<Tvl::Data::IData_Ptr> items;
    std::vector<qint32> itemSystems;
    Tvl::Data::IData_Ptr resultItem;
    const char *payload = nullptr;
    int payloadLength = 0;

    qint32 systemOf(std::size_t item) const
    {
        return item < itemSystems.size() ? itemSystems[item] : 0;
    }
};

} // namespace GenericExport
