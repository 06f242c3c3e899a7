#pragma once

#include "AutoPilotData.h"

#include <QString>
#include <QVector>

#include <utility>

class APOSetup;

// The NMEA 0183 steering sentences of one output cycle from one steering record.
class AutoPilotMessageEncoder
{
public:
    static constexpr int idAPA = 10280;
    static constexpr int idAPB = 10281;
    static constexpr int idXTE = 10282;
    static constexpr int idBWW = 10283;
    static constexpr int idVHW = 10284;
    static constexpr int idVTG = 10285;
    static constexpr int idHDT = 10286;
    // Whole sentence with "$" and CR LF.
    static constexpr int maxSentenceLength = 82;

    explicit AutoPilotMessageEncoder(const APOSetup &settings);
    virtual ~AutoPilotMessageEncoder();

    // Every enabled sentence in ascending id order.
    QVector<std::pair<int, QString>> encode(const AutoPilotData &data) const;
    // Empty for an unknown id.
    QString encodeMessage(int id, const AutoPilotData &data) const;

    static QString messageName(int id);

    // A name can come from an imported line plan: characters that delimit or end a
    // sentence, and any outside printable ASCII, become "_".
    static QString safeField(const QString &text);
    // One or two letters or digits (or none); anything else gives "GP".
    static QString safeTalker(const QString &talker);

private:
    QString body(int id, const AutoPilotData &data, const QString &name) const;

    const APOSetup &m_settings;
};
