#pragma once

#include <QString>

class QUrl;
class QWidget;

namespace Tvl {
namespace GDALWrapper {

// The dialogs of a polygon export, so that the export runs without a window in tests.
class IPolygonExportPrompts
{
public:
    virtual ~IPolygonExportPrompts();

    // The file chosen, empty when cancelled; selectedFilter comes in as the proposed filter
    // entry and goes out as the one chosen.
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &start,
        const QString &filters, QString &selectedFilter)
        = 0;
    virtual void showCritical(QWidget *parent, const QString &text) = 0;
    // Information with the buttons OK and Open; true when Open was pressed.
    virtual bool showSuccess(QWidget *parent, const QString &text) = 0;
    virtual void openFolder(const QUrl &folder) = 0;
};

} // namespace GDALWrapper
} // namespace Tvl
