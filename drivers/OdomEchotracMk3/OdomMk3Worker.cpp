#include "OdomMk3Worker.h"

#include "acquisition/bus/OrvixMessage.h"
#include "data/results/FixResult.h"
#include "data/results/LineOffsetResult.h"
#include "data/results/LoggerStatus.h"
#include "decode/decoders/DecoderOdomEchotracMk3.h"
#include "surveyconfig/DeviceDriverSettings.h"

#include <QFileInfo>

namespace {

constexpr qint32 newFix = 0x1;

} // namespace

OdomMk3Worker::OdomMk3Worker()
{
    m_timer.setInterval(annotationDelayMs);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &OdomMk3Worker::sendAnnotation);
}

OdomMk3Worker::~OdomMk3Worker() = default;

void OdomMk3Worker::configure(const Tvl::OrvixShared::DriverWorkerSetup &setup)
{
    m_deviceId = setup.deviceId;
    m_configured = m_settings.fromMap(
        setup.driverSettings ? setup.driverSettings->detailedSettings : QVariantMap());
}

void OdomMk3Worker::onDriverMessage(const Tvl::OrvixShared::DriverMessage &) { }

void OdomMk3Worker::onMessage(const Tvl::OrvixShared::OrvixMessage &message)
{
    if (!m_settings.enableAnnotation) {
        return;
    }
    if (const Tvl::Data::LineOffsetResult *line = message.asLineOffsetResult()) {
        m_context.plannedLineName = line->lineName;
        m_context.easting = line->offsetEasting;
        m_context.northing = line->offsetNorthing;
        return;
    }
    if (const Tvl::Data::LoggerStatus *status = message.asLoggerStatus()) {
        const QString name = QFileInfo(status->firstFilePath).completeBaseName();
        if (!name.isEmpty()) {
            m_context.logFileName = name;
        }
        return;
    }
    const Tvl::Data::FixResult *fix = message.asFixResult();
    if (!fix || (fix->fixFlags & newFix) == 0) {
        return;
    }
    m_context.fixNumber = fix->fixNumber;
    m_context.fixTime = fix->time;
    m_context.startOfLine = (fix->fixFlags & Tvl::Data::FixResult::FlagStartOfLine) != 0;
    m_context.endOfLine = (fix->fixFlags & Tvl::Data::FixResult::FlagEndOfLine) != 0;
    m_pendingText = odomMk3AnnotationText(m_settings, m_context);
    if (m_pendingText.isEmpty()) {
        return;
    }
    emit sendOutputMessage(
        m_deviceId, Tvl::Decode::DecoderOdomEchotracMk3::parameterPacket(markParameter, 1));
    m_timer.start();
}

QVector<qint32> OdomMk3Worker::busKinds() const
{
    QVector<qint32> kinds = DriverWorkerBase::busKinds();
    kinds << Tvl::Data::FixResult().getKind() << Tvl::Data::LineOffsetResult().getKind()
          << Tvl::Data::LoggerStatus().getKind();
    return kinds;
}

void OdomMk3Worker::sendAnnotation()
{
    emit sendOutputMessage(
        m_deviceId, Tvl::Decode::DecoderOdomEchotracMk3::annotationPacket(m_pendingText));
}
