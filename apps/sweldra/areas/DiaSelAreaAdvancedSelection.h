#pragma once

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;

namespace Tvl::Util {
class TvlGeometryCollection;
}

// Asks for a reference area and the share of their size other areas must have inside it.
class DiaSelAreaAdvancedSelection : public QDialog
{
    Q_OBJECT

public:
    DiaSelAreaAdvancedSelection(
        const Tvl::Util::TvlGeometryCollection &areas, int32_t preferredId, QWidget *parent = nullptr);

    // -1 when the list is empty.
    int32_t areaId() const;
    double overlapPercent() const;

public slots:
    void accept() override;
    void reject() override;

private:
    QComboBox *m_area = nullptr;
    QDoubleSpinBox *m_overlap = nullptr;
};
