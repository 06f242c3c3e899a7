#pragma once

#include "acquisition/items/AlertStatus.h"
#include "displaybase/OrvixWidgetWorker.h"

#include <QImage>

#include <map>

struct AlertContentRequest;

// The alert display's worker: keeps the last alert status from the bus and draws it as
// coloured rows on request; tells the display when the list of alerts changes.
class AlertWidgetWorker : public Display::OrvixWidgetWorker
{
    Q_OBJECT

public:
    explicit AlertWidgetWorker(int queueLimit);

    void initialise(const Tvl::SurveyConfig::SurveyConfiguration &configuration,
        const Tvl::OrvixShared::GlobalSettings &settings,
        const QVariantMap &displaySettings) override;
    void onRequest(const Tvl::OrvixShared::GuiMessage &request) override;
    void receiveMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    // The picture for one request; adds an empty name for a type it does not know.
    QImage draw(const AlertContentRequest &request);
    void takeStatus(const Tvl::OrvixShared::AlertStatus &status);
    const std::map<int, QString> &typeNames() const { return m_typeNames; }

private:
    void sendSettings();

    Tvl::OrvixShared::AlertStatus m_status;
    std::map<int, QString> m_typeNames;
};
