#pragma once

#include "math/CRSDef.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace Tvl::GeoWidgets {

// States a reference system by EPSG code, WGS 84 UTM zone of a position, predefined entry,
// WKT or PROJ.4 text; on OK checks it and gives a definition and a short description.
class DiaImportGeo : public QDialog
{
    Q_OBJECT

public:
    DiaImportGeo(const std::vector<Math::CRSDef> &predefined, QWidget *parent = nullptr);
    ~DiaImportGeo() override;

    QString definition() const { return m_definition; }
    QString description() const { return m_description; }

    void accept() override;

private:
    void buildForm();
    void updateControls();
    void copyPredefined();
    // GDAL's error code, 0 when the system could be built.
    int build();

    QString m_definition;
    QString m_description;
    QRadioButton *m_rbEpsg = nullptr;
    QLineEdit *m_edtEpsg = nullptr;
    QRadioButton *m_rbAutoUtm = nullptr;
    QDoubleSpinBox *m_spLat = nullptr;
    QDoubleSpinBox *m_spLon = nullptr;
    QRadioButton *m_rbPredefined = nullptr;
    QComboBox *m_cmbPredefined = nullptr;
    QRadioButton *m_rbWkt = nullptr;
    QRadioButton *m_rbProj4 = nullptr;
    QPlainTextEdit *m_teDefString = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};

} // namespace Tvl::GeoWidgets
