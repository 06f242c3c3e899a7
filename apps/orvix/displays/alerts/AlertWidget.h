#pragma once

#include "acquisition/items/AlertStatusEntry.h"
#include "displaybase/OrvixWidgetBase.h"
#include "displays/alerts/AlertDisplaySettings.h"

#include <QVector>

#include <map>
#include <memory>

class QLabel;
class QMenu;
struct AlertContentReply;

// The alert display (type 106): the evaluated alerts as coloured rows, drawn by its worker.
class AlertWidget : public Display::OrvixWidgetBase
{
    Q_OBJECT

public:
    explicit AlertWidget(QWidget *parent = nullptr);
    ~AlertWidget() override;

    void setBackgroundColor(const QColor &color) override;
    int displayType() const override { return 106; }
    QString displayName() const override;
    QVariantMap getSettings() const override { return m_settings.save(); }
    void setSettings(const QVariantMap &settings) override { m_settings.load(settings); }
    void initialise(const Display::DisplayInit &init) override;
    Display::OrvixWidgetWorker *createWorker(int queueLimit) override;
    void onOwnContent(const Tvl::OrvixShared::GuiMessage &message) override;
    Tvl::OrvixShared::GuiMessage createRequest() override;

    void openSetupDialog();
    const AlertDisplaySettings &displaySettings() const { return m_settings; }
    const QVector<Tvl::OrvixShared::AlertStatusEntry> &alertList() const { return m_alertList; }
    QLabel *pictureLabel() const { return m_pictureLabel; }
    QMenu *contextMenu() const { return m_contextMenu; }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Tests answer the dialog in place of the operator.
    virtual bool runSetupDialog(AlertDisplaySettings &settings);

private:
    std::shared_ptr<const AlertContentReply> m_content;
    AlertDisplaySettings m_settings;
    QVector<Tvl::OrvixShared::AlertStatusEntry> m_alertList;
    std::map<int, QString> m_typeNames;
    QMenu *m_contextMenu = nullptr;
    QColor m_backgroundColor = Qt::white;
    QLabel *m_pictureLabel = nullptr;
};
