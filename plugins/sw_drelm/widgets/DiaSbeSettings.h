#pragma once

#include "SbeAppSettings.h"
#include "sSbeViewProperties.h"

#include "sbe/sChannelVP.h"

#include <QDialog>
#include <QString>

#include <map>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace Tvl::Math {
class StationedLine;
}
namespace Tvl::View {
class ColorMapCollection;
}
namespace Tvl::Widgets {
class QColorComboBox;
}

namespace Tvl::Drelm {

class SbeRenderingWidget;

// The editor's settings: raw-file location, configuration override, saving, drawing, the
// horizontal axis and one page per channel, whose drawing changes are announced at once.
class DiaSbeSettings : public QDialog
{
    Q_OBJECT

public:
    DiaSbeSettings(const sSbeViewProperties &viewProperties, const SbeAppSettings &appSettings,
        const View::ColorMapCollection &colorMaps, const std::map<int, QString> &channelNames,
        const Math::StationedLine &fileLine, QWidget *parent = nullptr);

    sSbeViewProperties viewProperties() const;
    SbeAppSettings appSettings() const;
    const std::vector<SbeRenderingWidget *> &channelPages() const { return m_pages; }

signals:
    void channelSettingsChanged(Tvl::Sbe::sChannelVP channel);

private slots:
    void enableControls();
    void browseRawFolder();
    void browseConfiguration();

private:
    void buildForm();
    void setControls();

    sSbeViewProperties m_viewProperties;
    SbeAppSettings m_appSettings;
    std::vector<SbeRenderingWidget *> m_pages;

    QTabWidget *m_tabs = nullptr;
    QRadioButton *m_userFolder = nullptr;
    QRadioButton *m_projectFolder = nullptr;
    QLineEdit *m_rawFolder = nullptr;
    QPushButton *m_browseRaw = nullptr;
    QCheckBox *m_autoSave = nullptr;
    QCheckBox *m_override = nullptr;
    QLineEdit *m_overrideFile = nullptr;
    QPushButton *m_browseOverride = nullptr;
    Widgets::QColorComboBox *m_background = nullptr;
    Widgets::QColorComboBox *m_digitize = nullptr;
    QCheckBox *m_showGridReference = nullptr;
    Widgets::QColorComboBox *m_gridReferenceColor = nullptr;
    QSpinBox *m_gridReferenceWidth = nullptr;
    QCheckBox *m_maxRange = nullptr;
    QDoubleSpinBox *m_searchRange = nullptr;
    QCheckBox *m_showFixMarks = nullptr;
    Widgets::QColorComboBox *m_fixMarksColor = nullptr;
    QCheckBox *m_showGeoLocators = nullptr;
    QLabel *m_offTrackLabel = nullptr;
    QDoubleSpinBox *m_offTrack = nullptr;
    QRadioButton *m_axisTime = nullptr;
    QRadioButton *m_axisFootprint = nullptr;
    QRadioButton *m_axisTransducer = nullptr;
    QRadioButton *m_axisSurveyLine = nullptr;
};

} // namespace Tvl::Drelm
