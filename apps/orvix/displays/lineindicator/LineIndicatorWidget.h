#pragma once

#include "displaybase/OrvixWidgetBase.h"
#include "displays/lineindicator/sLineIndicatorSettings.h"

#include <memory>

class QLabel;

namespace Display {

class LineContentReply;

// The line indicator: left/right bar and along-line view of the vessel against the active
// line, painted by its own worker and shown here as finished images.
class LineIndicatorWidget : public OrvixWidgetBase
{
    Q_OBJECT

public:
    explicit LineIndicatorWidget(QWidget *parent = nullptr);
    ~LineIndicatorWidget() override;

    int displayType() const override { return 108; }
    QString displayName() const override { return QStringLiteral("LineIndicatorWidget"); }
    QVariantMap getSettings() const override;
    void setSettings(const QVariantMap &settings) override;
    void initialise(const DisplayInit &init) override;
    OrvixWidgetWorker *createWorker(int queueLimit) override;
    void onOwnContent(const Tvl::OrvixShared::GuiMessage &message) override;
    Tvl::OrvixShared::GuiMessage createRequest() override;

    const sLineIndicatorSettings &settings() const { return m_settings; }
    // What the set-up dialog gives back after OK.
    void applySetup(const sLineIndicatorSettings &settings);
    const LineContentReply *lastReply() const { return m_lastReply.get(); }
    void showSetupDialog();

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Runs the set-up dialog; false on Cancel. Tests answer it themselves.
    virtual bool editSettings(sLineIndicatorSettings &settings);

private:
    void buildForm();

    sLineIndicatorSettings m_settings;
    std::shared_ptr<const LineContentReply> m_lastReply;
    QLabel *m_along = nullptr;
    QLabel *m_leftRight = nullptr;
};

} // namespace Display
