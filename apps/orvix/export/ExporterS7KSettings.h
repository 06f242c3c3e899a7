#pragma once

#include <QVariantMap>

namespace GenericExport {

// The systems whose data become built 7k records; 0 keeps the sonar's own records.
struct ExporterS7KSettings
{
    int PosSysID = 0;
    int GyroSystemID = 0;
    int MruSystemID = 0;

    bool anySystem() const { return PosSysID != 0 || GyroSystemID != 0 || MruSystemID != 0; }
    QVariantMap toMap() const;
    void fromMap(const QVariantMap &map);
};

} // namespace GenericExport
