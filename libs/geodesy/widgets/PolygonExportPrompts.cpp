#include "geodesy/widgets/PolygonExportPrompts.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace Tvl {
namespace GDALWrapper {

QString PolygonExportPrompts::saveFileName(QWidget *parent, const QString &caption,
    const QString &start, const QString &filters, QString &selectedFilter)
{
    return QFileDialog::getSaveFileName(parent, caption, start, filters, &selectedFilter);
}

void PolygonExportPrompts::showCritical(QWidget *parent, const QString &text)
{
    QMessageBox::critical(parent, QString(), text, QMessageBox::Ok);
}

bool PolygonExportPrompts::showSuccess(QWidget *parent, const QString &text)
{
    return QMessageBox::information(
               parent, QString(), text, QMessageBox::Ok | QMessageBox::Open, QMessageBox::Ok)
        == QMessageBox::Open;
}

void PolygonExportPrompts::openFolder(const QUrl &folder)
{
    QDesktopServices::openUrl(folder);
}

} // namespace GDALWrapper
} // namespace Tvl
