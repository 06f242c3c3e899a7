#include "modules/anchors/AnchorLog.h"

#include "math/Bearings.h"
#include "modules/ModuleLog.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include <cmath>

namespace Tvl::Anchors {

namespace {

const QString separatorLine(72, QLatin1Char('-'));

QString number(double value)
{
    return QString::number(value, 'f', 3);
}

QDateTime clockDateTime(double seconds)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000.0)));
}

} // namespace

AnchorLog::AnchorLog(QString path, Clock clock)
    : m_path(std::move(path))
    , m_clock(std::move(clock))
    , m_file(QStringLiteral("Anchor log file"), [](bool failing, const QString &text) {
        if (failing)
            qCWarning(lcOrvixModules).noquote() << text;
        else
            qCInfo(lcOrvixModules).noquote() << text;
    })
{ }

AnchorLog::~AnchorLog() = default;

QString AnchorLog::stateText(const Data::AnchorStatus &anchor)
{
    if (anchor.state == Data::AnchorStatus::StateRacked)
        return QStringLiteral("Racked");
    if (anchor.state == Data::AnchorStatus::StateDropped)
        return QStringLiteral("Dropped");
    return QStringLiteral("Picked By ") + anchor.pickerName;
}

QString AnchorLog::anchorText(const QString &tag, const Data::AnchorStatus &anchor)
{
    const double dx = anchor.anchorX - anchor.fairleadX;
    const double dy = anchor.anchorY - anchor.fairleadY;
    double bearing = std::fmod(Math::vectorBearingDeg(dx, dy), 360.0);
    if (bearing < 0.0)
        bearing += 360.0;
    const QStringList fields { tag, anchor.name, QString::number(anchor.anchorId),
        stateText(anchor), number(anchor.anchorX), number(anchor.anchorY), number(anchor.anchorZ),
        number(std::hypot(dx, dy)), number(bearing) };
    return fields.join(QLatin1Char(','));
}

bool AnchorLog::open()
{
    return m_file.isOpen() || m_file.open(m_path, true);
}

QString AnchorLog::timePrefix() const
{
    return clockDateTime(m_clock()).time().toString(QStringLiteral("hh:mm:ss.zzz"));
}

QString AnchorLog::dateTimePrefix() const
{
    const QDateTime now = clockDateTime(m_clock());
    return QLocale::system().toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + now.time().toString(QStringLiteral("hh:mm:ss.zzz"));
}

void AnchorLog::writeLine(const QString &line)
{
    m_file.writeLine(line.toLatin1());
}

void AnchorLog::writeMark(const QString &mark, const Data::AnchorStatusContainer &status)
{
    writeLine(dateTimePrefix() + QLatin1Char(',') + mark);
    for (const Data::AnchorStatus &anchor : status.anchors)
        writeLine(timePrefix() + QLatin1Char(',') + anchorText(QStringLiteral("ANCHOR_STATE"), anchor));
    writeLine(separatorLine);
}

bool AnchorLog::startSession(const Data::AnchorStatusContainer &status)
{
    if (!open())
        return false;
    writeMark(QStringLiteral("START SESSION"), status);
    return true;
}

void AnchorLog::endSession(const Data::AnchorStatusContainer &status)
{
    if (!m_file.isOpen())
        return;
    writeMark(QStringLiteral("END SESSION"), status);
    m_file.close();
}

void AnchorLog::writeChange(const Data::AnchorStatus &anchor)
{
    writeLine(timePrefix() + QLatin1Char(',') + anchorText(QStringLiteral("ANCHOR_CHANGE"), anchor));
}

} // namespace Tvl::Anchors
