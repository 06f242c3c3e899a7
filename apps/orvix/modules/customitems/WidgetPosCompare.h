#pragma once

#include "modules/customitems/WidgetBase.h"

#include <memory>

namespace Ui {
class WidgetPosCompare;
}

class QComboBox;

namespace CustomItems {

// Editor page of the position comparison item: the position, its reference (another
// position, or its own mean, averaged at once or when a signal rises) and the period.
class WidgetPosCompare : public WidgetBase
{
    Q_OBJECT

public:
    explicit WidgetPosCompare(QWidget *parent = nullptr);
    ~WidgetPosCompare() override;

    void loadSettings(const Tvl::SurveyConfig::CustomItemSettings &settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    QVariantMap saveSettings() const override;
    QString infoText() const override { return QString(); }

    void updateVisibility();
    // Raw positioning systems by negated id, then offset locations by id; the reference
    // combo starts with the two mean entries.
    static void fillPositionCombo(QComboBox &combo,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration, bool withReferences);
    static void fillAcquireCombo(
        QComboBox &combo, const Tvl::SurveyConfig::SurveyConfiguration &configuration);


private:
    std::unique_ptr<Ui::WidgetPosCompare> m_ui;
};

} // namespace CustomItems
