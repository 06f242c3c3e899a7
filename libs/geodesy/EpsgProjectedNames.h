#pragma once

#include <QMap>
#include <QString>
#include <QtGlobal>

namespace Tvl {
namespace GDALWrapper {

// The names of the EPSG projected systems, from "pcs.csv" of the GDAL data folder.
class EpsgProjectedNames
{
public:
    // Loads the table; an absent file leaves it empty.
    EpsgProjectedNames();

    // Fills the table from the data folder's "pcs.csv"; true when it holds any name.
    bool load();
    // The same from a file of that layout.
    bool loadFile(const QString &path);

    const QMap<qint32, QString> &names() const { return m_names; }

private:
    QMap<qint32, QString> m_names;
};

} // namespace GDALWrapper
} // namespace Tvl
