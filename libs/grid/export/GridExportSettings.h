#pragma once

#include "math/CRSDef.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <memory>
#include <set>

class QSettings;

namespace Tvl::Decode::Fmt {
class FormatDef;
}

namespace Tvl::Grid::Export {

// What one grid export writes and where; stored under "ExportGridOptions/". Copies share the
// user format.
class GridExportSettings
{
public:
    static const QString SettingsPrefix;

    // Reads nothing unless the output file key exists; other missing keys get their defaults
    // for a stored record, which differ from a new record's.
    void readSettings(QSettings &settings);
    void writeSettings(QSettings &settings) const;

    // A copy; an empty terminator becomes "\r\n".
    void setUserFormat(const Decode::Fmt::FormatDef &format);
    const Decode::Fmt::FormatDef *userFormat() const { return m_userFormat.get(); }

    // With a suffix and one file per area: folder/base + suffix + "." + extension; otherwise
    // OutputFile unchanged.
    QString outputFileName(const QString &suffix) const;

    bool AttributeFromCurrentView = false;
    int32_t Attribute = 1;
    QString Format;
    bool ExportProjectGrid = true;
    double GridCellSize = 1.0;
    int32_t CellAlignment = 1;
    double NoDataValue = 9999.0;
    double Multiplier = 1.0;
    int32_t DecimalPrecision = 2;
    QString OutputFile;
    int32_t InputSelection = 1;
    QColor BackgroundColor = Qt::white;
    bool ExportRGB = true;
    bool ExportKML = true;
    int32_t LayerID = 0;
    int32_t LayerID2 = -1;
    int32_t LayerIntensityID = -1;
    Math::CRSDef OutputCRS;
    bool ExportFilePerSelArea = true;
    std::set<int32_t> SelectedAreaIDs;

private:
    std::shared_ptr<const Decode::Fmt::FormatDef> m_userFormat;
};

} // namespace Tvl::Grid::Export
