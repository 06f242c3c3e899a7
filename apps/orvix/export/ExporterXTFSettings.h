#pragma once

#include <QVariantMap>

namespace GenericExport {

// Which systems feed the packets of an XTF export; a system id of 0 means none.
struct ExporterXTFSettings
{
    int PosSysID = 0;
    int GyroSystemID = 0;
    int MruSystemID = 0;
    bool ExportSbe = false;
    bool ExportSbp = false;
    int SbeSystemID1 = 0;
    int SbeSystemID2 = 0;
    int SbeSystemID3 = 0;
    bool ExportMbe = false;
    int MbeSystemID1 = 0;
    int MbeSystemID2 = 0;

    QVariantMap toMap() const;
    // False, with everything none, when the map holds no XTF settings.
    bool fromMap(const QVariantMap &map);
};

} // namespace GenericExport
