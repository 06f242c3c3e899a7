#pragma once

#include <QDialog>

#include <cstdint>
#include <map>

class QPushButton;
class QTableWidget;
class SpatialAccessor;

namespace Tvl::Widgets {
class QProgressBarEx;
}

// "Auto Height Fitting": one height shift per enabled point file, computed by the pairwise fit
// or the fit to the reference layer, editable by hand, confirmed as the shift map.
class DiaFitHeight : public QDialog
{
    Q_OBJECT

public:
    DiaFitHeight(bool referenceAvailable, SpatialAccessor &accessor, QWidget *parent = nullptr);

    // Non-zero shifts by file id, valid after OK.
    const std::map<int32_t, double> &shifts() const { return m_shifts; }
    QTableWidget *table() const { return m_table; }

    // The colour of file n in the views.
    static QColor distinctColor(int n);

public slots:
    void onAutoFit(bool reference = false);
    void onAutoFitReference();
    void onCopyClipboard();
    void accept() override;
    void reject() override;

private:
    void fillTable();
    void setIdle();

    SpatialAccessor &m_accessor;
    bool m_referenceAvailable = false;
    std::map<int32_t, double> m_shifts;
    QTableWidget *m_table = nullptr;
    QPushButton *m_autoFit = nullptr;
    QPushButton *m_autoFitReference = nullptr;
    QPushButton *m_copy = nullptr;
    Tvl::Widgets::QProgressBarEx *m_progress = nullptr;
};
