#include "displays/alerts/AlertWidgetWorker.h"

#include "displays/alerts/AlertDisplayContent.h"
#include "modules/alerts/AlertFactory.h"

#include "acquisition/bus/OrvixMessage.h"

#include <QPainter>

#include <algorithm>

AlertWidgetWorker::AlertWidgetWorker(int queueLimit)
    : Display::OrvixWidgetWorker(queueLimit, {})
{ }

void AlertWidgetWorker::initialise(const Tvl::SurveyConfig::SurveyConfiguration &,
    const Tvl::OrvixShared::GlobalSettings &, const QVariantMap &)
{
    if (!m_typeNames.empty())
        return;
    for (int type : AlertFactory::alertTypes())
        m_typeNames[type] = AlertFactory::alertTypeName(type, false);
}

QImage AlertWidgetWorker::draw(const AlertContentRequest &request)
{
    const int h = request.lineHeight;
    const int boxHeight = h + 4;
    const int pitch = h + 4 + h / 2;
    const int firstColumn = request.size.width() / 3;
    auto shown = [&request](const Tvl::OrvixShared::AlertStatusEntry &entry) {
        return request.showAll || request.selectedAlerts.count(entry.id) != 0;
    };
    const int n = int(std::count_if(m_status.entries.begin(), m_status.entries.end(), shown));
    const QSize size(
        std::max(request.size.width(), 0), std::max(n * pitch + 10, request.size.height()));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(request.backgroundColor);
    QPainter painter(&image);
    int y = 10;
    for (const Tvl::OrvixShared::AlertStatusEntry &entry : m_status.entries) {
        if (!shown(entry))
            continue;
        painter.setPen(Qt::black);
        if (entry.state == 0)
            painter.setBrush(Qt::green);
        else if (entry.state == Tvl::OrvixShared::AlertStatusEntry::StateInvalid)
            painter.setBrush(Qt::lightGray);
        else
            painter.setBrush(Qt::red);
        painter.drawRect(10, y, firstColumn, boxHeight);
        painter.setPen(entry.state != 0 ? Qt::white : Qt::black);
        painter.drawText(QPoint(20, y + h), entry.displayText(3));
        painter.setPen(Qt::black);
        painter.drawText(
            QPoint(firstColumn + 20, y + h), entry.name + QStringLiteral(" - ") + m_typeNames[entry.type]);
        y += pitch;
    }
    painter.end();
    return image;
}

void AlertWidgetWorker::onRequest(const Tvl::OrvixShared::GuiMessage &request)
{
    const auto *asked = dynamic_cast<const AlertContentRequest *>(request.content.get());
    if (!asked)
        return;
    auto reply = std::make_shared<AlertContentReply>();
    reply->image = draw(*asked);
    emit guiData(Tvl::OrvixShared::GuiMessage { reply });
}

void AlertWidgetWorker::receiveMessage(const Tvl::OrvixShared::OrvixMessage &message)
{
    if (message.dataKind() != Tvl::OrvixShared::AlertStatus::Kind)
        return;
    if (const Tvl::OrvixShared::AlertStatus *status = message.asAlertStatus())
        takeStatus(*status);
}

void AlertWidgetWorker::takeStatus(const Tvl::OrvixShared::AlertStatus &status)
{
    const auto sameIds = [](const Tvl::OrvixShared::AlertStatusEntry &a,
                             const Tvl::OrvixShared::AlertStatusEntry &b) { return a.id == b.id; };
    const bool listChanged = !std::equal(m_status.entries.begin(), m_status.entries.end(),
        status.entries.begin(), status.entries.end(), sameIds);
    m_status.online = status.online;
    m_status.time = status.time;
    m_status.entries = status.entries;
    if (listChanged)
        sendSettings();
}

void AlertWidgetWorker::sendSettings()
{
    auto settings = std::make_shared<AlertContentSettings>();
    settings->typeNames = m_typeNames;
    settings->status.online = m_status.online;
    settings->status.time = m_status.time;
    settings->status.entries = m_status.entries;
    emit guiData(Tvl::OrvixShared::GuiMessage { settings });
}
