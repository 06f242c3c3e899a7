/*
 * Turns a device's stored record format into the list of systems it can feed. readGenericFormat
 * takes the format out of the settings, and genericFormatSystems sorts its field types into groups
 * by number and builds one system for each group present. The groups share no type, so a field
 * feeds at most one system, and a type outside them, such as 12 or 65, feeds none.
 */
#include "drivers/Generic/GenericFormatSystems.h"

#include "decode/decoders/ObservationItemGroups.h"
#include "decode/formats/FormatDefCollection.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/ItemTypeNames.h"

#include <map>

using Tvl::Decode::Fmt::FormatDef;
using Tvl::OrvixShared::DriverSystemDef;

namespace {

bool within(int t, int first, int last)
{
    return t >= first && t <= last;
}

bool isPositioning(int t)
{
    return within(t, 13, 19) || t == 66;
}

bool isUsbl(int t)
{
    return within(t, 33, 37) || t == 64;
}

bool isMotion(int t)
{
    return within(t, 1, 4) || within(t, 27, 30);
}

bool isAuxiliary(int t)
{
    return within(t, 5, 7) || within(t, 21, 24) || t == 26 || within(t, 39, 63);
}

bool isSingleBeam(int t)
{
    return within(t, 8, 11);
}

DriverSystemDef::Observation observation(const QString &name, int type)
{
    return { name, 0, type, Tvl::Decode::unitGroupOfItemType(type) };
}

DriverSystemDef system(qint32 kind, const char *name, qint32 channelMode)
{
    DriverSystemDef def;
    def.systemKind = kind;
    def.name = QString::fromLatin1(name);
    def.channelMode = channelMode;
    return def;
}

// The auxiliary channels in the order they are offered.
QList<int> auxiliaryOrder()
{
    // Types 43 to 45 count as auxiliary but are not in this list, so a format with only type 45
    // gives an auxiliary system without observations.
    QList<int> order { 7, 6, 5, 23, 39, 40, 41, 42 };
    for (int t = 49; t <= 63; ++t)
        order << t;
    order << 26 << 46 << 47 << 48 << 24 << 21 << 22;
    return order;
}

} // namespace

FormatDef readGenericFormat(const Tvl::SurveyConfig::Devices::sDriverSettings &settings)
{
    const auto it = settings.detailedSettings.constFind(QStringLiteral("Format1"));
    if (it == settings.detailedSettings.constEnd())
        return {};
    Tvl::Decode::Fmt::FormatDefCollection formats;
    // The empty() test must come before front(). Formats after the first are ignored.
    if (!formats.fromXml(it->toString()) || formats.empty() || formats.front().fields.isEmpty())
        return {};
    return formats.front();
}

QList<DriverSystemDef> genericFormatSystems(const FormatDef &format)
{
    // Present types with their labels; a later field of a type names it.
    std::map<int, QString> labels;
    // The last field of a type decides even when its description is empty: "Speed" followed by an
    // empty one for type 23 gives the name from observationTypeName, not "Speed".
    for (const auto &field : format.fields)
        labels[field.FieldType] = field.Description.isEmpty()
            ? Tvl::SurveyConfig::observationTypeName(field.FieldType)
            : field.Description;
    const auto any = [&labels](bool (*kind)(int)) {
        for (const auto &entry : labels)
            if (kind(entry.first))
                return true;
        return false;
    };
    // Index 0 is a real slot field; only -1 means there is none.
    const qint32 idMode = format.SlotFieldIndex != -1 ? 1 : 0;

    QList<DriverSystemDef> systems;
    if (any(isPositioning))
        systems << system(1, "Positioning", idMode);
    if (any(isUsbl))
        systems << system(7, "USBL", idMode);
    if (any(isMotion))
        systems << system(2, "Motion", idMode);
    if (any(isAuxiliary)) {
        DriverSystemDef auxiliary = system(3, "Auxiliary", idMode);
        auxiliary.primary = true;
        // count() guards the lookup, because labels[type] would add an empty label for an absent
        // type.
        for (int type : auxiliaryOrder())
            if (labels.count(type))
                auxiliary.observations << observation(labels[type], type);
        systems << auxiliary;
    }
    if (any(isSingleBeam)) {
        DriverSystemDef singleBeam = system(5, "Single Beam", 0);
        singleBeam.setChannels(false, { 0, 1, 2 },
            { QStringLiteral("Solo"), QStringLiteral("Channel 1"), QStringLiteral("Channel 2") });
        // These names are fixed, so a field's own description is not used for single beam types.
        const std::pair<int, const char *> channels[]
            = { { 8, "Sbe" }, { 9, "UsedDraft" }, { 10, "UsedSV" }, { 11, "Intensity" } };
        for (const auto &[type, name] : channels)
            if (labels.count(type))
                singleBeam.observations << observation(QString::fromLatin1(name), type);
        systems << singleBeam;
    }
    return systems;
}
