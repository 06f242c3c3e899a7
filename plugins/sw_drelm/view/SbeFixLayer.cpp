#include "SbeFixLayer.h"

#include "SbeChannelMap.h"

#include "view/QCPCurveEx.h"

namespace Tvl::Drelm {

SbeFixLayer::SbeFixLayer(QObject *parent)
    : QCustomPlotLayer(parent)
{ }

SbeFixLayer::~SbeFixLayer() = default;

QString SbeFixLayer::fixLabel(int flags, int fixNumber)
{
    const QString number = QString::number(fixNumber);
    if (flags & 2)
        return QStringLiteral("SOL ") + number;
    if (flags & 4)
        return QStringLiteral("EOL ") + number;
    if (flags & 16)
        return QStringLiteral("FIX ") + number + QStringLiteral(" (Manual)");
    return QStringLiteral("FIX ") + number;
}

double SbeFixLayer::fixAxisValue(const SbeFixMark &fix) const
{
    const int kind = m_viewProperties.dolMethod;
    if (kind == AxisKind::Time)
        return fix.time;
    const SbeChannel *channel = m_store != nullptr ? m_store->largestChannel() : nullptr;
    const SbeSounding *nearest
        = channel != nullptr ? channel->nearestSounding(fix.time, AxisKind::Time, 100) : nullptr;
    return nearest != nullptr ? nearest->axisValue(kind) : fix.chainage;
}

bool SbeFixLayer::updateViewPort(const Util::ViewPortInfo &viewPort)
{
    m_plot.clearPlottables();
    m_plot.clearItems();
    const QPen pen(m_viewProperties.fixMarksColor, 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    if (m_viewProperties.showFixMarks && m_fixes != nullptr && !m_fixes->empty()) {
        const Math::Rect2D area = viewPort.area().boundingRect();
        for (const auto &timeAndFix : *m_fixes) {
            const SbeFixMark &fix = timeAndFix.second;
            const double x = fixAxisValue(fix);
            auto *mark = new QCPCurveEx(m_plot.xAxis, m_plot.yAxis);
            mark->setData(QVector<double> { x, x }, QVector<double> { area.top, area.bottom });
            mark->setPen(pen);
            mark->setSelectable(QCP::stNone);
            auto *text = new QCPItemText(&m_plot);
            text->position->setType(QCPItemPosition::ptPlotCoords);
            text->position->setCoords(x, area.bottom);
            text->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
            text->setRotation(90);
            text->setColor(pen.color());
            text->setText(fixLabel(fix.flags, fix.fixNumber));
        }
    }
    return QCustomPlotLayer::updateViewPort(viewPort);
}

} // namespace Tvl::Drelm
