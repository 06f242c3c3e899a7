#pragma once

#include "acquisition/bus/OrvixMessage.h"
#include "displaybase/GuiMessage.h"

#include <QColor>
#include <QMainWindow>
#include <QTimer>
#include <QVariantMap>

#include <memory>
#include <vector>

class QMenu;
class QThread;

namespace Tvl::OrvixShared {
class GlobalSettings;
}
namespace Tvl::OrvixShared::ItFmt {
class Formatter;
}
namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}
namespace Tvl::View {
class ColorMapCollection;
}

namespace Display {

class OrvixWidgetWorker;

// What a display gets for its first set-up.
struct DisplayInit
{
    bool settingsEmpty;
    const Tvl::SurveyConfig::SurveyConfiguration &configuration;
    const Tvl::OrvixShared::GlobalSettings &globalSettings;
    const QVariantMap &settings;
};

// The frame of every online display: a refresh timer, a worker on the bus in a thread of its
// own, the request/reply cycle with it and the context menu.
class OrvixWidgetBase : public QMainWindow
{
    Q_OBJECT

public:
    explicit OrvixWidgetBase(QWidget *parent = nullptr);
    ~OrvixWidgetBase() override;

    virtual void setColorMapCollection(const Tvl::View::ColorMapCollection &collection);
    virtual void setBackgroundColor(const QColor &color);
    virtual int displayType() const = 0;
    virtual QString displayName() const = 0;
    virtual QVariantMap getSettings() const = 0;
    virtual void setSettings(const QVariantMap &settings) = 0;
    virtual int defaultUpdateInterval() const;
    virtual void onDisplaySetOpened(const QVariantMap &settings);
    virtual void initialise(const DisplayInit &init) = 0;
    virtual void onSurveyConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration);
    virtual void onGlobalSettings(const Tvl::OrvixShared::GlobalSettings &settings);
    virtual void onGuiData(const Tvl::OrvixShared::GuiMessage &message);
    virtual OrvixWidgetWorker *createWorker(int queueLimit);
    virtual std::vector<int> subscribedDataKinds() const;
    virtual void onOwnContent(const Tvl::OrvixShared::GuiMessage &message);
    virtual void onDefaultContent(const std::vector<Tvl::OrvixShared::OrvixMessage> &messages);
    virtual Tvl::OrvixShared::GuiMessage createRequest();

    void startWorker(const Tvl::SurveyConfig::SurveyConfiguration &configuration,
        const Tvl::OrvixShared::GlobalSettings &settings, const QVariantMap &displaySettings);
    void setUpdateRate(double hz);
    int updateInterval() const { return m_refreshTimer.interval(); }
    void refreshNow();
    QMenu *popupMenu(bool rebuild);

    // Stops the worker thread and waits at most that long for it; for the end of the program.
    bool stopWorker(int waitMs);
    bool hasWorker() const { return m_thread != nullptr; }

signals:
    void requestWorker(Tvl::OrvixShared::GuiMessage msg);
    void sendMessageToWorld(Tvl::OrvixShared::OrvixMessage message);
    void cursorMessage(QString sMessage);

protected:
    // Null until startWorker.
    const std::shared_ptr<Tvl::OrvixShared::ItFmt::Formatter> &formatter() const
    {
        return m_formatter;
    }

private:
    void onRefreshTick();
    void dispatchBusMessage(const Tvl::OrvixShared::OrvixMessage &message);

    QTimer m_refreshTimer;
    QThread *m_thread = nullptr;
    bool m_ownWorker = false;
    QMenu *m_menu = nullptr;
    std::shared_ptr<Tvl::OrvixShared::ItFmt::Formatter> m_formatter;
};

} // namespace Display
