#include "data/raw/TargetReports.h"

#include <algorithm>
#include <iterator>

namespace Tvl::Data {

namespace {

const char *const unknownCode = "???";

struct CodeText
{
    quint8 code;
    const char *text;
};

// Ship and cargo types by code; codes without a row have no text. Type 60 reads
// "Passenge" on purpose: the short text is the established one.
const CodeText shipTypes[] = {
    { 0, "Not Available" },
    { 20, "Wing in Ground" },
    { 21, "Wing in Ground Haz. Cat A" },
    { 22, "Wing in Ground Haz. Cat B" },
    { 23, "Wing in Ground Haz. Cat C" },
    { 24, "Wing in Ground Haz. Cat D" },
    { 30, "Fishing" },
    { 31, "Towing" },
    { 32, "Towing Large" },
    { 33, "Dredging or Underwater Ops" },
    { 34, "Diving Ops" },
    { 35, "Military Ops" },
    { 36, "Sailing" },
    { 37, "Pleasure Craft" },
    { 40, "High Speed Craft" },
    { 41, "High Speed Craft Haz. Cat A" },
    { 42, "High Speed Craft Haz. Cat B" },
    { 43, "High Speed Craft Haz. Cat C" },
    { 44, "High Speed Craft Haz. Cat D" },
    { 49, "High Speed Craft No Info" },
    { 50, "Pilot Vessel" },
    { 51, "Search And Rescue Vessel" },
    { 52, "Tug" },
    { 53, "Port Tender" },
    { 54, "Anti Pollution Equipment" },
    { 55, "Law Enforcement" },
    { 58, "Medical Transport" },
    { 59, "Non-Combatant" },
    { 60, "Passenge" },
    { 61, "Passenger Haz. Cat A" },
    { 62, "Passenger Haz. Cat B" },
    { 63, "Passenger Haz. Cat C" },
    { 64, "Passenger Haz. Cat D" },
    { 69, "Passenger No Info" },
    { 70, "Cargo" },
    { 71, "Cargo Haz. Cat A" },
    { 72, "Cargo Haz. Cat B" },
    { 73, "Cargo Haz. Cat C" },
    { 74, "Cargo Haz. Cat D" },
    { 79, "Cargo No Info" },
    { 80, "Tanker" },
    { 81, "Tanker Haz. Cat A" },
    { 82, "Tanker Haz. Cat B" },
    { 83, "Tanker Haz. Cat C" },
    { 84, "Tanker Haz. Cat D" },
    { 89, "Tanker No Info" },
    { 90, "Other No Info" },
    { 91, "Other Haz. Cat A" },
    { 92, "Other Haz. Cat B" },
    { 93, "Other Haz. Cat C" },
    { 94, "Other Haz. Cat D" },
    { 99, "Other No Info" },
};

} // namespace

QString TargetStatic::shipTypeText() const
{
    const quint8 type = shipType;
    const auto row = std::find_if(std::begin(shipTypes), std::end(shipTypes),
        [type](const CodeText &entry) { return entry.code == type; });
    return QString::fromLatin1(row == std::end(shipTypes) ? unknownCode : row->text);
}

QString TargetPosition::navStatusText() const
{
    static const char *const statuses[] = {
        "Underway Using Engine",
        "At Anchor",
        "Not Under Command",
        "Restricted Maneuverability",
        "Constrained By Draught",
        "Moored",
        "Aground",
        "Engaged In Fishing",
        "Underway Sailing",
        "Reserved(09)",
        "Reserved(10)",
        "Reserved(11)",
        "Reserved(12)",
        "Reserved(13)",
        "SART Active",
        "Not Available",
    };
    return QString::fromLatin1(navStatus < std::size(statuses) ? statuses[navStatus] : unknownCode);
}

} // namespace Tvl::Data
