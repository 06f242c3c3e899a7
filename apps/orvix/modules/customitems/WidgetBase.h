#pragma once

#include <QString>
#include <QVariantMap>
#include <QWidget>

namespace Tvl::SurveyConfig {
class CustomItemSettings;
class SurveyConfiguration;
} // namespace Tvl::SurveyConfig

namespace CustomItems {

// Editor page of one custom item type: shows a record's details and gives them back. The
// controls are the page's only state.
class WidgetBase : public QWidget
{
public:
    ~WidgetBase() override;

    // The configuration supplies the choices offered.
    virtual void loadSettings(const Tvl::SurveyConfig::CustomItemSettings &settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration)
        = 0;
    // The details map of what the page shows.
    virtual QVariantMap saveSettings() const = 0;
    virtual QString infoText() const = 0;

protected:
    explicit WidgetBase(QWidget *parent = nullptr);
};

} // namespace CustomItems
