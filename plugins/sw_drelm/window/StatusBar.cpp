#include "StatusBar.h"

#include <QLabel>

namespace Tvl::Drelm {

namespace {

const QString noLine = QStringLiteral("<No Line>");

} // namespace

StatusBar::StatusBar(QWidget *parent)
    : QStatusBar(parent)
    , m_lineName(noLine)
{
    m_lineLabel = new QLabel(this);
    m_lineLabel->setFont(font());
    m_lineLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_lineLabel->setMinimumSize(m_lineLabel->sizeHint());
    m_lineLabel->setText(noLine);
    m_lineLabel->hide();
    addPermanentWidget(m_lineLabel);
}

void StatusBar::setLine(const Math::StationedLine &line)
{
    m_line = line;
    m_lineName = line.name().empty() ? noLine : QString::fromStdWString(line.name());
    m_lineLabel->setFont(font());
    m_lineLabel->setText(m_lineName);
    m_lineLabel->show();
}

void StatusBar::setPosition(const Math::Point3D &point)
{
    if (m_line.segments().empty())
        return;
    if (point.x == 0.0 && point.y == 0.0 && point.z == 0.0) {
        m_lineLabel->setText(m_lineName);
        return;
    }
    double across = 0.0;
    double along = 0.0;
    m_line.project(point, across, along, false);
    const double start = m_line.startChainage();
    const QString milepost = start != 0.0 ? QStringLiteral("MP:") + QString::number(start + along, 'f', 2) : QString();
    m_lineLabel->setText(QStringLiteral("Across:") + QString::number(across, 'f', 2) + QStringLiteral(" Along:")
        + QString::number(along, 'f', 2) + QLatin1Char(' ') + milepost + QLatin1Char(' ') + m_lineName);
}

QString StatusBar::lineText() const
{
    return m_lineLabel->text();
}

} // namespace Tvl::Drelm
