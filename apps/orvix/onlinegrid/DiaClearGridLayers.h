/*
 * Declares a dialog whose answers are read back through const getters such as selectedLayers, area
 * and timeSpan. Its widgets are held as plain pointers and the accessors hand out those same
 * pointers, so a change made through one changes the live dialog. noAreaText is static because it
 * is shared: DiaFillGridArea and DiaGridImport show the same text when their own area comes out
 * empty, without having a DiaClearGridLayers at hand.
 */
#pragma once

#include "math/OrientedBox2D.h"
#include "math/PolyLine3D.h"

#include <QDateTime>
#include <QDialog>
#include <QVector>

#include <utility>

class GeoLocatorHandling;
class GridAreaPicker;
class GridHandling;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QDialogButtonBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;

// Chooses the layers of the online grid to clear, the area and optionally a time span. It
// only collects and checks; the opener runs the erase.
class DiaClearGridLayers : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ModeOlder = 0;
    static constexpr int ModePeriod = 1;
    static constexpr int ModeNewer = 2;

    DiaClearGridLayers(GridHandling &grid, GeoLocatorHandling &geoLocators,
        const QString &chartName, const Tvl::Math::OrientedBox2D &chartArea,
        QWidget *parent = nullptr);
    DiaClearGridLayers(const QString &chartName, const Tvl::Math::OrientedBox2D &chartArea,
        QWidget *parent = nullptr);
    ~DiaClearGridLayers() override;

    QVector<int32_t> selectedLayers() const;
    // Empty for the entire survey.
    Tvl::Math::PolyLine3D area() const;
    bool isTimeBased() const;
    // Seconds since 1970 UTC, lower first.
    std::pair<double, double> timeSpan() const;

    // The list is returned by value, but its entries point to the same check boxes the dialog
    // holds.
    QList<QCheckBox *> layerBoxes() const { return m_layerBoxes; }
    // GridAreaPicker is an incomplete type in this header, so a call into m_areas cannot be
    // written inline here as the accessors for plain members are.
    QRadioButton *allButton() const;
    QRadioButton *chartButton() const;
    QRadioButton *geoLocatorButton() const;
    QComboBox *geoLocatorBox() const;
    QGroupBox *timeGroup() const { return m_timeGroup; }
    QComboBox *modeBox() const { return m_mode; }
    QDateTimeEdit *startEdit() const { return m_start; }
    QDateTimeEdit *endEdit() const { return m_end; }
    QRadioButton *utcButton() const { return m_utc; }
    QRadioButton *localButton() const { return m_local; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }

    // The text of the message box when an area choice yields no area.
    static QString noAreaText();

public slots:
    void accept() override;
    // QDialog also ends up here for the Escape key and for closing the window, not just for a
    // cancel button.
    void reject() override;

private:
    void buildLayerRows(GridHandling &grid, QGridLayout &rows);
    void updateState();
    void revertStart();
    void revertEnd();
    QDateTime nowForEntry() const;
    void readSettings();
    void saveSettings();

    QList<QCheckBox *> m_layerBoxes;
    QList<QLabel *> m_layerLabels;
    GridAreaPicker *m_areas = nullptr;
    QGroupBox *m_timeGroup = nullptr;
    QComboBox *m_mode = nullptr;
    QLabel *m_startLabel = nullptr;
    QDateTimeEdit *m_start = nullptr;
    QToolButton *m_revertStart = nullptr;
    QLabel *m_endLabel = nullptr;
    QDateTimeEdit *m_end = nullptr;
    QToolButton *m_revertEnd = nullptr;
    QRadioButton *m_utc = nullptr;
    QRadioButton *m_local = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
