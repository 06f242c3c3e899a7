#pragma once

#include "math/OrientedBox2D.h"
#include "math/PolyLine3D.h"
#include "onlinegrid/GridAreaOutlines.h"

#include <QGroupBox>

class GeoLocatorHandling;
class QCheckBox;
class QComboBox;
class QRadioButton;

// The "Area Selection" of the grid dialogs: optionally the whole grid, the visible chart
// display, or the outline of a geo-locator, and optionally the choice to invert the area.
class GridAreaPicker : public QGroupBox
{
    Q_OBJECT

public:
    // No whole-grid choice for an empty wholeText; the invert box only when asked for.
    GridAreaPicker(const QString &wholeText, const QString &chartName,
        const Tvl::Math::OrientedBox2D &chartArea, bool withInvert, QWidget *parent = nullptr);

    // Copies the geo-locators' outlines into the choice.
    void fill(GeoLocatorHandling &geoLocators);
    bool hasOutlines() const { return !m_outlines.isEmpty(); }
    // The chart display's outline or the chosen geo-locator's; empty for the whole grid or
    // when the chosen one is not there. Without a whole-grid choice the geo-locator stands in
    // for a chart display that is not there.
    Tvl::Math::PolyLine3D area() const;
    // The choices enabled as far as there is something to choose.
    void updateState();

    QRadioButton *wholeButton() const { return m_whole; }
    QRadioButton *chartButton() const { return m_chart; }
    QRadioButton *geoLocatorButton() const { return m_geoLoc; }
    QComboBox *geoLocatorBox() const { return m_geoLocators; }
    QCheckBox *invertBox() const { return m_invert; }

signals:
    // A choice was clicked.
    void choiceChanged();

private:
    Tvl::Math::OrientedBox2D m_chartArea;
    GridAreaOutlines m_outlines;
    QRadioButton *m_whole = nullptr;
    QRadioButton *m_chart = nullptr;
    QRadioButton *m_geoLoc = nullptr;
    QComboBox *m_geoLocators = nullptr;
    QCheckBox *m_invert = nullptr;
};
