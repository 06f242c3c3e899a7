#pragma once

#include "geodesy/widgets/IPolygonExportPrompts.h"

namespace Tvl {
namespace GDALWrapper {

// The export's dialogs as Qt's file dialog and message boxes with an empty title.
class PolygonExportPrompts : public IPolygonExportPrompts
{
public:
    QString saveFileName(QWidget *parent, const QString &caption, const QString &start,
        const QString &filters, QString &selectedFilter) override;
    void showCritical(QWidget *parent, const QString &text) override;
    bool showSuccess(QWidget *parent, const QString &text) override;
    void openFolder(const QUrl &folder) override;
};

} // namespace GDALWrapper
} // namespace Tvl
