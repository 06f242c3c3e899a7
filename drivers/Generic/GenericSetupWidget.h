#pragma once

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

namespace Tvl::AppWidgets {
class FormatEditorWidget;
}

// The generic ASCII device's page: the suite's format editor on the device's record format.
class GenericSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    explicit GenericSetupWidget(QWidget *parent = nullptr);
    ~GenericSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;
    // A record format with neither terminator nor header is never cut into records.
    void validate(bool &bContinue) override;

    Tvl::AppWidgets::FormatEditorWidget *editor() const { return m_editor; }

protected:
    virtual void showCritical(const QString &text);

private:
    Tvl::AppWidgets::FormatEditorWidget *m_editor;
};
