#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace Tvl::Util {

// One row of the Maritime Identification Digits: the MID and its country.
struct MidEntry
{
    qint32 mid = 0;
    QString code; // two-letter country code
    QString country;
};

// The ITU's MIDs in ascending order, each once; read-only for the life of the process.
const std::vector<MidEntry> &midTable();

// The row of the MID inside an MMSI, taken by the rules for ship and coast
// stations, search-and-rescue craft, aids to navigation, craft of a parent
// ship and divers' radios; (0, "??", "??") when there is none.
MidEntry midEntryOfMmsi(quint32 mmsi);
QString countryOfMmsi(quint32 mmsi);

} // namespace Tvl::Util
