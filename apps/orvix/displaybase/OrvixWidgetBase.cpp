/*
 * Drives a display window by polling: each timer tick on a visible window emits a request that is
 * queued to a worker in another thread, and the reply comes back to onGuiData(), which passes it
 * to one of two virtual hooks. Survey configuration and global settings arrive outside that cycle,
 * through dispatchBusMessage(). Requests have no receiver until startWorker() has run.
 */
#include "displaybase/OrvixWidgetBase.h"

#include "acquisition/formatting/Control.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/settings/GlobalSettings.h"
#include "decode/formats/Formatter.h"
#include "displaybase/OrvixWidgetWorker.h"
#include "shared/SurveyConfigFromMessage.h"

#include <QDebug>
#include <QMenu>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace Display {

OrvixWidgetBase::OrvixWidgetBase(QWidget *parent)
    : QMainWindow(parent)
{
    // Queued signals copy their arguments by registered type, so both types must be known before a
    // worker is connected; the static does this once per program.
    static const bool registered = [] {
        qRegisterMetaType<Tvl::OrvixShared::GuiMessage>("Tvl::OrvixShared::GuiMessage");
        qRegisterMetaType<Tvl::OrvixShared::OrvixMessage>("Tvl::OrvixShared::OrvixMessage");
        return true;
    }();
    Q_UNUSED(registered);
    setMinimumSize(20, 10);
    connect(&m_refreshTimer, &QTimer::timeout, this, &OrvixWidgetBase::onRefreshTick);
    m_refreshTimer.start(500);
}

OrvixWidgetBase::~OrvixWidgetBase()
{
    // The thread deletes the worker and then itself once its loop has ended.
    if (m_thread)
        m_thread->quit();
}

void OrvixWidgetBase::setColorMapCollection(const Tvl::View::ColorMapCollection &) { }

void OrvixWidgetBase::setBackgroundColor(const QColor &)
{
    qDebug() << "Implement me!";
}

int OrvixWidgetBase::defaultUpdateInterval() const
{
    return 500;
}

void OrvixWidgetBase::onDisplaySetOpened(const QVariantMap &) { }

void OrvixWidgetBase::onSurveyConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &) { }

void OrvixWidgetBase::onGlobalSettings(const Tvl::OrvixShared::GlobalSettings &) { }

void OrvixWidgetBase::onGuiData(const Tvl::OrvixShared::GuiMessage &message)
{
    if (m_ownWorker) {
        onOwnContent(message);
        return;
    }
    // Empty content or content of another type gives a null pointer here, and the message is
    // dropped.
    if (auto content = std::dynamic_pointer_cast<const DefaultGuiMessageContent>(message.content))
        onDefaultContent(content->messages);
}

OrvixWidgetWorker *OrvixWidgetBase::createWorker(int)
{
    return nullptr;
}

std::vector<int> OrvixWidgetBase::subscribedDataKinds() const
{
    return {503, 100, 101};
}

void OrvixWidgetBase::onOwnContent(const Tvl::OrvixShared::GuiMessage &) { }

void OrvixWidgetBase::onDefaultContent(const std::vector<Tvl::OrvixShared::OrvixMessage> &) { }

Tvl::OrvixShared::GuiMessage OrvixWidgetBase::createRequest()
{
    return Tvl::OrvixShared::GuiMessage();
}

void OrvixWidgetBase::startWorker(const Tvl::SurveyConfig::SurveyConfiguration &configuration,
    const Tvl::OrvixShared::GlobalSettings &settings, const QVariantMap &displaySettings)
{
    if (m_thread)
        return;
    m_formatter = Tvl::OrvixShared::ItFmt::Control::instance().createFormatter(this);
    // The formatter is set first so that initialise() can use it, and createWorker() comes after
    // so that it can rely on the display's set-up. DisplayInit holds references that are valid
    // only during the call.
    initialise(DisplayInit {displaySettings.isEmpty(), configuration, settings, displaySettings});
    OrvixWidgetWorker *worker = createWorker(10000);
    m_ownWorker = worker != nullptr;
    if (!worker)
        worker = new OrvixWidgetWorker(10000, subscribedDataKinds());
    worker->initialise(configuration, settings, displaySettings);
    // The thread has no parent because the destructor only asks it to quit, and Qt aborts the
    // program if a running QThread is destroyed.
    m_thread = new QThread;
    // Qt refuses to move an object that has a parent, so createWorker() must return one without.
    worker->moveToThread(m_thread);
    connect(this, &OrvixWidgetBase::requestWorker, worker, &OrvixWidgetWorker::onRequest);
    connect(this, &OrvixWidgetBase::sendMessageToWorld, worker, &OrvixWidgetWorker::sendToBus);
    connect(worker, &OrvixWidgetWorker::guiData, this, &OrvixWidgetBase::onGuiData);
    connect(worker, &OrvixWidgetWorker::surveyConfiguration, this,
        &OrvixWidgetBase::dispatchBusMessage);
    connect(worker, &OrvixWidgetWorker::globalSettings, this, &OrvixWidgetBase::dispatchBusMessage);
    connect(m_thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    m_thread->start(QThread::InheritPriority);
}

bool OrvixWidgetBase::stopWorker(int waitMs)
{
    if (!m_thread)
        return true;
    QThread *thread = m_thread;
    m_thread = nullptr;
    thread->quit();
    // A negative wait becomes 0, since the unsigned cast would turn it into a huge one. False
    // means the thread was still running when the time ran out.
    return thread->wait(static_cast<unsigned long>(std::max(waitMs, 0)));
}

void OrvixWidgetBase::dispatchBusMessage(const Tvl::OrvixShared::OrvixMessage &message)
{
    if (message.dataKind() == 200) {
        if (const auto *item = message.asSurveyConfig()) {
            if (const auto configuration = surveyConfigFromMessage(*item))
                onSurveyConfiguration(*configuration);
        }
    } else if (message.dataKind() == 500) {
        if (const auto *settings = message.asGlobalSettings())
            onGlobalSettings(*settings);
    }
}

void OrvixWidgetBase::setUpdateRate(double hz)
{
    const double interval = hz > 0.0 ? std::floor(1000.0 / hz) : 0.0;
    // 4 Hz gives 250 ms and 3 Hz gives 333; zero, negative rates and rates above 1000 Hz, where
    // the floor is 0, fall back to 500.
    m_refreshTimer.start(interval >= 1.0 ? int(interval) : 500);
}

void OrvixWidgetBase::refreshNow()
{
    m_refreshTimer.stop();
    onRefreshTick();
    // Restarting makes the next tick come a full interval after this one.
    m_refreshTimer.start();
}

void OrvixWidgetBase::onRefreshTick()
{
    // A hidden window asks for nothing, so the default worker's queue can fill to its limit until
    // the window is shown.
    if (isVisible())
        emit requestWorker(createRequest());
}

QMenu *OrvixWidgetBase::popupMenu(bool rebuild)
{
    if (m_menu && !rebuild)
        return m_menu;
    if (!m_menu)
        m_menu = new QMenu(this);
    m_menu->clear();
    QMenu *standard = createPopupMenu();
    if (!standard)
        return m_menu;
    // The toggle actions belong to the tool bars and docks, so they outlive the deleted standard
    // menu, and a changed text is still there on the next rebuild.
    for (QAction *action : standard->actions()) {
        if (action->text() == tr("toolBar"))
            action->setText(tr("Tool Bar"));
        m_menu->addAction(action);
    }
    m_menu->addSeparator();
    delete standard;
    return m_menu;
}

} // namespace Display
