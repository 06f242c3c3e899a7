#pragma once

#include "math/PolyLine3D.h"
#include "planning/lines/PlannedLineList.h"

#include <QDialog>

#include <vector>

class GeoLocatorHandling;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

// Which lines to cut at which area, which side stays, and whether to copy.
class DiaClipLines : public QDialog
{
    Q_OBJECT

public:
    // The geo-locators offered as areas come from the program's collection
    // unless a test gives its own service.
    DiaClipLines(int selectedCount, const Tvl::Planning::PlannedLineList &lines,
        QWidget *parent = nullptr, GeoLocatorHandling *geoLocators = nullptr);
    ~DiaClipLines() override;

    // 0 keep outside, 1 keep inside, 2 keep inside and remove the lines without inside part.
    int clipMode() const;
    bool allLines() const;
    bool makeCopy() const;
    QString nameSuffix() const;
    // Empty when nothing usable is chosen.
    Tvl::Math::PolyLine3D clipArea() const;

    void accept() override;
    void reject() override;

public slots:
    void updateEnabled();

private:
    void fillCombos(GeoLocatorHandling &geoLocators);
    void loadSettings();
    void writeSettings() const;

    const Tvl::Planning::PlannedLineList &m_lines;
    std::vector<Tvl::Math::PolyLine3D> m_shapes;
    QRadioButton *m_allLines;
    QRadioButton *m_selectedLines;
    QRadioButton *m_useGeoLocator;
    QComboBox *m_geoLocator;
    QRadioButton *m_usePlannedLine;
    QComboBox *m_plannedLine;
    QRadioButton *m_clipInside;
    QRadioButton *m_clipOutside;
    QCheckBox *m_removeAll;
    QCheckBox *m_makeCopy;
    QLineEdit *m_suffix;
};
