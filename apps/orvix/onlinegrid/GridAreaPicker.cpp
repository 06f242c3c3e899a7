/*
 * Builds the radio buttons for the area and turns the chosen one into an outline. The whole-grid
 * button and the invert box are made only when asked for, so m_whole and m_invert may be null. A
 * click raises choiceChanged and nothing more here; the owner calls updateState to bring the
 * enabled states in line, after fill as well.
 */
#include "onlinegrid/GridAreaPicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>

GridAreaPicker::GridAreaPicker(const QString &wholeText, const QString &chartName,
    const Tvl::Math::OrientedBox2D &chartArea, bool withInvert, QWidget *parent)
    : QGroupBox(QStringLiteral("Area Selection"), parent)
    , m_chartArea(chartArea)
{
    setObjectName(QStringLiteral("gbArea"));
    auto *rows = new QGridLayout(this);
    rows->setSpacing(6);
    rows->setContentsMargins(11, 11, 11, 11);
    int row = 0;
    if (!wholeText.isEmpty()) {
        m_whole = new QRadioButton(wholeText, this);
        m_whole->setChecked(true);
        rows->addWidget(m_whole, row++, 0, 1, 2);
    }
    m_chart = new QRadioButton(GridAreaOutlines::chartViewText(chartName), this);
    m_chart->setObjectName(QStringLiteral("rbChartView"));
    m_geoLoc = new QRadioButton(QStringLiteral("Geo Locator:"), this);
    m_geoLoc->setObjectName(QStringLiteral("rbGeoLoc"));
    // Without a whole-grid button the geo-locator starts checked, the same choice that area()
    // falls back to.
    if (!m_whole)
        m_geoLoc->setChecked(true);
    m_geoLocators = new QComboBox(this);
    m_geoLocators->setObjectName(QStringLiteral("cmbGeoLocator"));
    rows->addWidget(m_chart, row++, 0, 1, 2);
    rows->addWidget(m_geoLoc, row, 0);
    rows->addWidget(m_geoLocators, row++, 1);
    if (withInvert) {
        m_invert = new QCheckBox(QStringLiteral("Invert Selection (import outside area)"), this);
        m_invert->setObjectName(QStringLiteral("cbInvertSelection"));
        m_invert->setToolTip(QStringLiteral("Invert Selection so OUTSIDE the area is kept"));
        rows->addWidget(m_invert, row++, 0, 1, 2);
    }
    rows->setColumnStretch(1, 1);
    // clicked is not emitted by setChecked, so code that switches a button itself has to call
    // updateState afterwards.
    for (QRadioButton *button : { m_whole, m_chart, m_geoLoc })
        if (button)
            connect(button, &QRadioButton::clicked, this, &GridAreaPicker::choiceChanged);
}

void GridAreaPicker::fill(GeoLocatorHandling &geoLocators)
{
    m_outlines.fill(*m_geoLocators, geoLocators);
}

Tvl::Math::PolyLine3D GridAreaPicker::area() const
{
    if (m_chart->isChecked() && !m_chartArea.isNull())
        return GridAreaOutlines::chartOutline(m_chartArea);
    if ((m_geoLoc->isChecked() || !m_whole) && !m_outlines.isEmpty())
        return m_outlines.outlineAt(m_geoLocators->currentIndex());
    return Tvl::Math::PolyLine3D();
}

void GridAreaPicker::updateState()
{
    m_geoLoc->setEnabled(!m_outlines.isEmpty());
    m_chart->setEnabled(!m_chartArea.isNull());
    // GridAreaOutlines::fill enables the box whenever there are outlines; this disables it again
    // until the geo-locator is the chosen area.
    m_geoLocators->setEnabled(m_geoLoc->isChecked() && !m_outlines.isEmpty());
}
