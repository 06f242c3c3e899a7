/*
 * Declares a form that edits the drawing and filter settings of one channel. Separate setter and
 * getter pairs keep the two kinds of settings apart, and the colour maps are handed over by a call
 * of their own. A receiver of settingsChanged gets a complete channel by value, not just the field
 * that changed, and so needs no call back.
 */
#pragma once

#include "SbeChannelFilterSettings.h"

#include "sbe/sChannelVP.h"
#include "view/colormaps/ColorMapCollection.h"

#include <QMetaType>
#include <QWidget>

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSlider;
class QSpinBox;

namespace Tvl::View {
class ColorMapComboBox;
}
namespace Tvl::Widgets {
class QColorComboBox;
class QSpanSlider;
}

namespace Tvl::Drelm {

// The settings page of one channel: how its trace is coloured, how its soundings are drawn
// (each change announced at once for a preview) and its filters (read on acceptance).
class SbeRenderingWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SbeRenderingWidget(QWidget *parent = nullptr);

    void setColorMaps(const View::ColorMapCollection &colorMaps);
    // Emits nothing.
    void setChannelProperties(const Sbe::sChannelVP &channel);
    Sbe::sChannelVP channelProperties() const;
    void setFilterSettings(const SbeChannelFilterSettings &filters);
    SbeChannelFilterSettings filterSettings() const;

signals:
    // The full namespace is spelt out because moc keeps parameter types as text, which a
    // string-based connect has to match.
    void settingsChanged(Tvl::Sbe::sChannelVP channel);

public slots:
    void onHandleChanges();
    void enableControls();

private:
    Sbe::sChannelVP m_channel;
    View::ColorMapCollection m_colorMaps;

    QGroupBox *m_trace = nullptr;
    Widgets::QSpanSlider *m_colorRange = nullptr;
    QLabel *m_gainType = nullptr;
    QRadioButton *m_linear = nullptr;
    QRadioButton *m_exponential = nullptr;
    View::ColorMapComboBox *m_colorMap = nullptr;
    QCheckBox *m_transparencyOn = nullptr;
    QSlider *m_transparency = nullptr;
    QGroupBox *m_bathymetry = nullptr;
    Widgets::QColorComboBox *m_lineColor = nullptr;
    QSpinBox *m_pointSize = nullptr;
    QCheckBox *m_despikeOn = nullptr;
    QDoubleSpinBox *m_despikeGate = nullptr;
    QCheckBox *m_smoothingOn = nullptr;
    QSpinBox *m_smoothingWindow = nullptr;
    QCheckBox *m_clipOn = nullptr;
    QDoubleSpinBox *m_clipHeight = nullptr;
};

} // namespace Tvl::Drelm

// Stands outside the namespace, as the macro requires, and needs the complete type; it lets a
// channel be kept in a QVariant.
Q_DECLARE_METATYPE(Tvl::Sbe::sChannelVP)
