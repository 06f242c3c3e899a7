#include "acquisition/widgets/OnlineWidget.h"

#include <QPalette>
#include <QTableWidget>

#include <qcustomplot.h>

namespace Tvl::OrvixShared {

OnlineWidget::OnlineWidget(QWidget *parent)
    : QWidget(parent)
{
    DriverMessage::registerMetaType();
}

OnlineWidget::~OnlineWidget() = default;

QVariantMap OnlineWidget::getOnlineSettings() const
{
    return {};
}

void OnlineWidget::setBackgroundColour(const QColor &colour)
{
    for (QWidget *child : findChildren<QWidget *>()) {
        QPalette palette = child->palette();
        for (QPalette::ColorGroup group :
            { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
            palette.setColor(group, QPalette::Base, colour);
            palette.setColor(group, QPalette::AlternateBase, colour);
        }
        child->setPalette(palette);
    }

    const QString colourText
        = QString::asprintf("rgb(%d,%d,%d)", colour.red(), colour.green(), colour.blue());
    const QString tableSheet = QStringLiteral("QTableView{ alternate-background-color:")
        + colourText + QStringLiteral(";background: ") + colourText + QStringLiteral(";}");
    for (QTableWidget *table : findChildren<QTableWidget *>())
        table->setStyleSheet(tableSheet);

    for (QCustomPlot *plot : findChildren<QCustomPlot *>()) {
        plot->setBackground(QBrush(colour));
        plot->replot();
    }
}

} // namespace Tvl::OrvixShared
