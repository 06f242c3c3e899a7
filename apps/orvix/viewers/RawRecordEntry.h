#pragma once

#include "data/IData.h"
#include "data/IRawData.h"

#include <QString>
#include <QtGlobal>

#include <vector>

// One record of a recorded own file as the raw file viewer lists it.
struct RawRecordEntry
{
    qint32 rawRecordType = 0; // raw message type of a device packet, else 0
    qint32 decoderKind = 0; // of a device packet, else 0
    double time = 0.0; // seconds since 1970 UTC
    qint32 deviceId = 0; // of a device packet, else 0
    QString text;
    bool linked = false; // every decoded item reaches a configured system
    bool beforeLoggingStart = false;
    bool afterLoggingStop = false;
    qint64 size = 0; // record length, header included; 0 for the file header
    qint32 recordType = 0; // 1 the file header, else the record type of the file
    std::vector<Tvl::Data::IRawData_Ptr> items;
    Tvl::Data::IData_Ptr result;

    // "yyyy-MM-dd HH:mm:ss.zzz" or, without the date, "HH:mm:ss.zzz" (UTC).
    QString timeText(bool withDate) const;
    // Of the first decoded item, else of the result; "<No Data>" without either.
    QString decodedTimeText() const;
};
