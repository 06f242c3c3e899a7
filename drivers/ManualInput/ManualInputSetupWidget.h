#pragma once

#include "drivers/ManualInput/ManualInputSettings.h"

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace Tvl::Widgets {
class QCheckComboBox;
}

// How a manual-input device's values are entered: Apply or at once, each line typed or
// picked from a list, the lists, the update rate, the font height and hidden USBL items.
class ManualInputSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    struct Line
    {
        QRadioButton *byText = nullptr;
        QRadioButton *byCombo = nullptr;
        QPushButton *items = nullptr;
    };

    explicit ManualInputSetupWidget(QWidget *parent = nullptr);
    ~ManualInputSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    // Replaces the whole driver settings map.
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;
    // Refuses, after saying why, when every item is hidden or line 2 cannot follow line 1.
    void validate(bool &bContinue) override;

    ManualInputSettings gather() const;
    // Where refusals are said; a critical message box unless replaced.
    void setMessageSink(std::function<void(const QString &)> sink) { m_message = std::move(sink); }

    const Line &line(int index) const { return m_lines[index]; }
    QRadioButton *applyButton() const { return m_apply; }
    QRadioButton *noApplyButton() const { return m_noApply; }
    QCheckBox *followBox() const { return m_follow; }
    QComboBox *rateBox() const { return m_rate; }
    Tvl::Widgets::QCheckComboBox *visibleItemsBox() const { return m_visible; }
    QCheckBox *fontHeightBox() const { return m_fontHeightBox; }
    QSpinBox *fontHeight() const { return m_fontHeight; }

private:
    void updateEnabling();
    void editList(int index);

    ManualInputSettings::ValueList m_lists[3];
    Line m_lines[3];
    QRadioButton *m_apply;
    QRadioButton *m_noApply;
    QCheckBox *m_follow;
    QComboBox *m_rate;
    Tvl::Widgets::QCheckComboBox *m_visible;
    QCheckBox *m_fontHeightBox;
    QSpinBox *m_fontHeight;
    std::function<void(const QString &)> m_message;
};
