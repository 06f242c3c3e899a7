#pragma once

#include "modules/customitems/WidgetBase.h"

#include <memory>

namespace Ui {
class WidgetKeyMap;
}

namespace CustomItems {

// Editor page of the key-map item: the watched item, the value it changes to and the key
// pressed then.
class WidgetKeyMap : public WidgetBase
{
    Q_OBJECT

public:
    explicit WidgetKeyMap(QWidget *parent = nullptr);
    ~WidgetKeyMap() override;

    void loadSettings(const Tvl::SurveyConfig::CustomItemSettings &settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    QVariantMap saveSettings() const override;
    QString infoText() const override { return QString(); }


private:
    std::unique_ptr<Ui::WidgetKeyMap> m_ui;
};

} // namespace CustomItems
