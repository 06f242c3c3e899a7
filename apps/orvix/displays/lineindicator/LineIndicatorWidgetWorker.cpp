#include "displays/lineindicator/LineIndicatorWidgetWorker.h"

#include "acquisition/settings/GlobalSettings.h"
#include "displays/lineindicator/LineContent.h"
#include "math/ScalarMath.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

namespace Display {

namespace {

double crossTrack(const Tvl::Data::LineOffsetResult &r)
{
    return r.lineValues[0];
}

double sectionBearing(const Tvl::Data::LineOffsetResult &r)
{
    return r.lineValues[2];
}

QPen solidPen(const QColor &color, int width)
{
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Text as a path with a thin black outline, so it reads on any background.
void drawOutlinedText(QPainter &painter, const QPointF &baseline, const QFont &font,
    const QString &text, const QColor &fill)
{
    QPainterPath path;
    path.addText(baseline, font, text);
    QPen outline(Qt::black, 0, Qt::SolidLine);
    outline.setCosmetic(true);
    painter.setPen(outline);
    painter.setBrush(fill);
    painter.drawPath(path);
}

} // namespace

LineIndicatorWidgetWorker::LineIndicatorWidgetWorker(int queueLimit, QObject *parent)
    : OrvixWidgetWorker(queueLimit, { 101 }, parent)
{ }

LineIndicatorWidgetWorker::~LineIndicatorWidgetWorker() = default;

void LineIndicatorWidgetWorker::initialise(const Tvl::SurveyConfig::SurveyConfiguration &,
    const Tvl::OrvixShared::GlobalSettings &settings, const QVariantMap &)
{
    m_background = settings.BackgroundColor;
}

void LineIndicatorWidgetWorker::receiveMessage(const Tvl::OrvixShared::OrvixMessage &message)
{
    if (message.dataKind() == 104) {
        if (const Tvl::Data::LineOffsetResult *result = message.asLineOffsetResult()) {
            m_lastOffset = *result;
            addSample(*result);
        }
    } else if (message.dataKind() == 500) {
        if (const Tvl::OrvixShared::GlobalSettings *settings = message.asGlobalSettings())
            m_background = settings->BackgroundColor;
    }
}

void LineIndicatorWidgetWorker::onRequest(const Tvl::OrvixShared::GuiMessage &request)
{
    const auto *content = dynamic_cast<const LineContentRequest *>(request.content.get());
    if (!content)
        return;
    m_settings = content->settings;
    auto reply = std::make_shared<LineContentReply>();
    reply->leftRightImage = QImage(content->leftRightSize, QImage::Format_ARGB32_Premultiplied);
    drawLeftRight(reply->leftRightImage);
    reply->alongImage = QImage(content->alongSize, QImage::Format_ARGB32_Premultiplied);
    drawAlong(reply->alongImage);
    Tvl::OrvixShared::GuiMessage message;
    message.content = std::move(reply);
    emit guiData(message);
}

void LineIndicatorWidgetWorker::addSample(const Tvl::Data::LineOffsetResult &r)
{
    if (!m_history.empty() && m_history.back().lineId != r.lineId)
        m_history.clear();
    m_history.push_back({ r.time, crossTrack(r), r.lineId });
    while (!m_history.empty() && m_settings.timeRange < r.time - m_history.front().time)
        m_history.pop_front();
    // Samples from before a jump back in time, such as a restarted replay.
    m_history.erase(std::remove_if(m_history.begin(), m_history.end(),
                        [&r](const LineSample &s) { return s.time > r.time + 5.0; }),
        m_history.end());
}

int LineIndicatorWidgetWorker::offsetToPixel(double offset, int width) const
{
    const double c = m_settings.horRange;
    // The range is kept positive on reading; the guard keeps a stray 0 from dividing.
    if (!(c > 0.0))
        return width / 2;
    return int((c + std::clamp(offset, -c, c)) * width / (2.0 * c));
}

QString LineIndicatorWidgetWorker::offsetText() const
{
    QString text = QString::number(crossTrack(m_lastOffset), 'f', m_settings.precision);
    if (m_lastOffset.lineReversed & 1)
        text += QLatin1Char('*');
    return text;
}

QPolygonF LineIndicatorWidgetWorker::trackPoints(int width, int height) const
{
    QPolygonF track;
    if (m_history.empty())
        return track;
    const double t = m_history.back().time;
    const double span = m_settings.timeRange;
    for (const LineSample &s : m_history) {
        if (!(s.time > t - span))
            continue;
        const double y
            = Tvl::Math::interpolateLinear(t, t - span, height / 3, height, s.time, false);
        track << QPointF(offsetToPixel(s.offset, width), int(y));
    }
    return track;
}

void LineIndicatorWidgetWorker::drawLeftRight(QImage &image) const
{
    const int w = image.width();
    const int h = image.height();
    if (h == 0 || w == 0)
        return;
    image.fill(m_background);
    QPainter painter(&image);
    painter.setBrush(QColor(Qt::red));
    painter.drawRect(0, 0, w / 2, h);
    painter.setBrush(QColor(Qt::green));
    painter.drawRect(w / 2, 0, w / 2, h);
    painter.setBrush(QColor(Qt::black));
    painter.drawRect(offsetToPixel(crossTrack(m_lastOffset), w) - 10, 0, 20, h);

    QFont font = painter.font();
    font.setBold(true);
    font.setWeight(75);
    font.setPixelSize(std::max(1, h / 2));
    const QString text = offsetText();
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(text);
    const int textHeight = metrics.height();
    drawOutlinedText(
        painter, QPointF(w / 2 - textWidth / 2, h / 2 + textHeight / 2), font, text, Qt::white);
}

void LineIndicatorWidgetWorker::drawAlong(QImage &image) const
{
    const int w = image.width();
    const int h = image.height();
    if (h == 0 || w == 0)
        return;
    image.fill(m_background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const Tvl::Data::LineOffsetResult &r = m_lastOffset;
    const bool lineActive = r.lineId != 0;

    painter.setPen(QPen(QBrush(Qt::gray), 5, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(w / 2, 0, w / 2, h);

    const QPointF p(offsetToPixel(crossTrack(r), w), h / 3);
    const int l = h / 12;
    const int m = l / 2;
    const QPolygonF vessel({ QPointF(-m, -l), QPointF(-m, l), QPointF(0, int(2.2 * l)),
        QPointF(m, l), QPointF(m, -l) });
    const double turn
        = lineActive ? Tvl::Math::headingDifference(r.offsetGridHeading, sectionBearing(r)) : 0.0;
    painter.save();
    painter.translate(p);
    painter.rotate(180.0 + turn);
    painter.setPen(solidPen(Qt::black, 5));
    painter.setBrush(QColor(255, 216, 0, std::clamp(m_settings.vehicleOpacity, 0, 255)));
    painter.drawPolygon(vessel, Qt::OddEvenFill);
    painter.restore();

    painter.setPen(solidPen(Qt::black, 5));
    painter.setBrush(QColor(Qt::black));
    painter.drawEllipse(p, 5, 5);

    const QPolygonF track = trackPoints(w, h);
    if (!track.isEmpty()) {
        painter.setPen(solidPen(Qt::blue, 5));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(track);
    }

    const double reference = lineActive ? sectionBearing(r) : r.offsetGridHeading;
    const double angle = 180.0 + Tvl::Math::headingDifference(r.offsetCmg, reference);
    painter.save();
    painter.translate(p);
    painter.rotate(angle);
    painter.setPen(solidPen(Qt::black, 2));
    painter.setBrush(QColor(Qt::black));
    QPainterPath arrow;
    arrow.moveTo(0, 0);
    arrow.lineTo(0, 3 * l);
    arrow.addPolygon(
        QPolygonF({ QPointF(-10, 3 * l - 20), QPointF(0, 3 * l), QPointF(10, 3 * l - 20) }));
    painter.drawPath(arrow);
    painter.restore();

    QFont font = painter.font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 2.0);
    else
        font.setPixelSize(std::max(1, font.pixelSize() * 2));
    const QFontMetrics metrics(font);
    const QString name = r.lineName;
    drawOutlinedText(painter, QPointF(w - metrics.horizontalAdvance(name) - 5, metrics.height()),
        font, name, Qt::gray);
    drawOutlinedText(painter, QPointF(0, metrics.height()), font,
        QString::number(m_settings.horRange, 'f', 0), Qt::gray);
}

} // namespace Display
