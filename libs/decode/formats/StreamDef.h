#pragma once

#include "decode/formats/FormatDef.h"
#include "decode/formats/StreamTrigger.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace Tvl::Decode::Fmt {

class ConfigLinkProviderBase;

// One stream of text records made from live or recorded data: whether it is active, when a
// record is due, the record's format and, per field, the typed key of the item value that
// fills it (empty for a field that needs none or is not assigned yet).
class StreamDef
{
public:
    StreamDef() = default;
    ~StreamDef() = default;
    StreamDef(const StreamDef &) = default;
    StreamDef &operator=(const StreamDef &) = default;

    bool operator==(const StreamDef &other) const;
    bool operator!=(const StreamDef &other) const;

    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

    const StreamTrigger &trigger() const { return m_trigger; }
    StreamTrigger &trigger() { return m_trigger; }
    void setTrigger(const StreamTrigger &trigger) { m_trigger = trigger; }

    const FormatDef &format() const { return m_format; }
    FormatDef &format() { return m_format; }
    void setFormat(const FormatDef &format) { m_format = format; }
    QString formatName() const;

    const QStringList &ids() const { return m_ids; }
    void setIds(const QStringList &ids) { m_ids = ids; }

    // A named format with at least one field and exactly one id per field.
    bool isComplete() const;
    // The assignment check the stream editor shows; a null provider leaves ids unverified.
    QString checkText(const ConfigLinkProviderBase *provider) const;
    // The set trigger bits as short texts joined by ",": "On Time - 2 Hz,Start".
    QString triggerText() const;
    // The rate 1 / interval with at most 7 decimals; "0" for an interval of 0.
    QString updateRateText() const;

    QVariantMap toSettingsMap(const QString &prefix) const;
    // False, with the defaults, when the map has no prefix + "Active".
    bool fromSettingsMap(const QVariantMap &map, const QString &prefix);

    QVariantMap writeTrigger(const QString &prefix) const;
    // The trigger keys present in the map replace the defaults; false for an empty map.
    bool readTrigger(const QVariantMap &map, const QString &prefix);

private:
    bool m_active = true;
    StreamTrigger m_trigger;
    FormatDef m_format;
    QStringList m_ids;
};

using StreamDefList = QList<StreamDef>;

// "StreamDef_Count" and each stream under "Stream<n>_", n counted from 1.
QVariantMap writeStreamDefs(const StreamDefList &streams);
// Streams missing from the map are passed over; false when the count is missing or no stream
// could be read.
bool readStreamDefs(StreamDefList &streams, const QVariantMap &map);

} // namespace Tvl::Decode::Fmt
