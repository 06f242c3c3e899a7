#pragma once

#include <QString>
#include <QVariantMap>

#include <vector>

namespace GenericExport {

// How the record dump frames each packet: an optional text header line of chosen fields,
// each followed by the separator, and an optional CR LF after the packet.
struct ExporterBinaryDumpSettings
{
    static constexpr int FieldDate = 1;
    static constexpr int FieldTime = 2;
    static constexpr int FieldDeviceName = 3;
    static constexpr int FieldPortName = 4;
    static constexpr int FieldByteCount = 5;

    bool AddHeader = false;
    bool AddCRLFFooter = false;
    QString Separator = QStringLiteral(",");
    QString HeaderDateFormat = QStringLiteral("yyyy-MM-dd");
    QString HeaderTimeFormat = QStringLiteral("hh:mm:ss.zzz");
    std::vector<int> Fields { FieldDate, FieldTime, FieldDeviceName, FieldPortName, FieldByteCount };

    void reset();
    QVariantMap toMap() const;
    // False, with the defaults, when the map holds no dump settings.
    bool fromMap(const QVariantMap &map);
    bool hasField(int id) const;
    void clearFields();
    void addField(int id);
};

} // namespace GenericExport
