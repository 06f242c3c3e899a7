#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

namespace Tvl::Util {
class TvlGeometryCollection;
}

namespace Tvl::AppWidgets {

// "Select Advanced": an area (or none) with inside or outside, and optional
// height limits. It only collects the choice and remembers it on OK.
class DiaGeoLocSelection : public QDialog
{
    Q_OBJECT

public:
    // The areas are not owned and must outlive the dialog.
    DiaGeoLocSelection(
        const Util::TvlGeometryCollection &areas, int32_t areaId, QWidget *parent = nullptr);
    ~DiaGeoLocSelection() override;

    int32_t areaId() const { return m_areaId; }
    bool inside() const;
    bool upperLimitChecked() const;
    bool lowerLimitChecked() const;
    double upperLimit() const;
    double lowerLimit() const;

    void accept() override;

public slots:
    void enableControls();
    void onChangeArea();

private:
    void restoreSettings();
    void fillAreas(const Util::TvlGeometryCollection &areas, int32_t areaId);

    int32_t m_areaId = 0;
    QComboBox *m_area;
    QRadioButton *m_inside;
    QRadioButton *m_outside;
    QCheckBox *m_upperChecked;
    QDoubleSpinBox *m_upper;
    QCheckBox *m_lowerChecked;
    QDoubleSpinBox *m_lower;
};

} // namespace Tvl::AppWidgets
