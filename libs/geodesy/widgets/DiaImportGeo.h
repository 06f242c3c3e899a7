#pragma once

#include "geodesy/CrsImport.h"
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
    // The datum shift the last successful OK wrote; NotFound also where nothing was imported.
    GDALWrapper::ImportedShift importedShift() const { return m_shift; }
    // Says which shift was taken, or that none was found; empty where nothing was imported
    // (predefined entry, PROJ.4 text).
    QString shiftNote() const;

    void accept() override;

private:
    void buildForm();
    void updateControls();
    void copyPredefined();
    // GDAL's error code, 0 when the system could be built.
    int build();
    int buildFromProj4();

    QString m_definition;
    QString m_description;
    GDALWrapper::ImportedShift m_shift;
    bool m_imported = false;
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
