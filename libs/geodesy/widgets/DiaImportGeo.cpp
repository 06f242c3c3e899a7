#include "geodesy/widgets/DiaImportGeo.h"

#include "geodesy/CrsImport.h"
#include "geodesy/CrsText.h"
#include "geodesy/Proj4Text.h"
#include "geodesy/UtmZone.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Tvl::GeoWidgets {

namespace {

QDoubleSpinBox *degreeBox(double limit, QWidget *parent)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setDecimals(1);
    box->setRange(-limit, limit);
    box->setSuffix(QStringLiteral("\u00b0"));
    box->setValue(0.0);
    return box;
}

} // namespace

DiaImportGeo::DiaImportGeo(const std::vector<Math::CRSDef> &predefined, QWidget *parent)
    : QDialog(parent)
{
    buildForm();
    for (const Math::CRSDef &crs : predefined)
        m_cmbPredefined->addItem(
            GDALWrapper::crsDisplayText(crs), QString::fromStdWString(crs.definition));
    if (m_cmbPredefined->count() > 0)
        m_cmbPredefined->setCurrentIndex(0);

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &DiaImportGeo::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &DiaImportGeo::reject);
    for (QRadioButton *button : { m_rbEpsg, m_rbWkt, m_rbProj4, m_rbAutoUtm })
        connect(button, &QRadioButton::clicked, this, &DiaImportGeo::updateControls);
    connect(m_edtEpsg, &QLineEdit::textEdited, this, &DiaImportGeo::updateControls);
    connect(m_teDefString, &QPlainTextEdit::textChanged, this, &DiaImportGeo::updateControls);
    connect(m_rbPredefined, &QRadioButton::clicked, this, [this] {
        copyPredefined();
        updateControls();
    });
    connect(m_cmbPredefined, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &DiaImportGeo::copyPredefined);
    updateControls();
}

DiaImportGeo::~DiaImportGeo() = default;

void DiaImportGeo::buildForm()
{
    setObjectName(QStringLiteral("DiaImportGeo"));
    setWindowTitle(tr("Import Coordinate Reference System"));
    auto *main = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("Import CRS"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    main->addWidget(group);
    auto *grid = new QGridLayout(group);

    m_rbEpsg = new QRadioButton(tr("by EPSG Code:"), group);
    m_rbEpsg->setObjectName(QStringLiteral("rbEPSG"));
    m_rbEpsg->setChecked(true);
    m_edtEpsg = new QLineEdit(QStringLiteral("28992"), group);
    m_edtEpsg->setObjectName(QStringLiteral("edtEPSG"));
    grid->addWidget(m_rbEpsg, 0, 0);
    grid->addWidget(m_edtEpsg, 0, 1);

    m_rbAutoUtm = new QRadioButton(tr("Auto UTM/WGS-84:"), group);
    m_rbAutoUtm->setObjectName(QStringLiteral("rbAutoUTM"));
    m_spLat = degreeBox(90.0, group);
    m_spLat->setObjectName(QStringLiteral("spLat"));
    m_spLon = degreeBox(180.0, group);
    m_spLon->setObjectName(QStringLiteral("spLon"));
    auto *position = new QHBoxLayout;
    position->addWidget(new QLabel(tr("Lat:"), group));
    position->addWidget(m_spLat);
    position->addWidget(new QLabel(tr("Lon:"), group));
    position->addWidget(m_spLon);
    grid->addWidget(m_rbAutoUtm, 1, 0);
    grid->addLayout(position, 1, 1);

    m_rbPredefined = new QRadioButton(tr("from Predefined:"), group);
    m_rbPredefined->setObjectName(QStringLiteral("rbPredefined"));
    m_cmbPredefined = new QComboBox(group);
    m_cmbPredefined->setObjectName(QStringLiteral("cmbPredefined"));
    grid->addWidget(m_rbPredefined, 2, 0);
    grid->addWidget(m_cmbPredefined, 2, 1);

    m_rbWkt = new QRadioButton(tr("by WKT String"), group);
    m_rbWkt->setObjectName(QStringLiteral("rbWKT"));
    m_rbProj4 = new QRadioButton(tr("by Proj4 String"), group);
    m_rbProj4->setObjectName(QStringLiteral("rbProj4"));
    grid->addWidget(m_rbWkt, 3, 0, 1, 2);
    grid->addWidget(m_rbProj4, 4, 0, 1, 2);
    m_teDefString = new QPlainTextEdit(group);
    m_teDefString->setObjectName(QStringLiteral("teDefString"));
    grid->addWidget(m_teDefString, 5, 0, 1, 2);

    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    main->addWidget(m_buttonBox);

    setTabOrder(m_rbEpsg, m_edtEpsg);
    setTabOrder(m_edtEpsg, m_rbAutoUtm);
    setTabOrder(m_rbAutoUtm, m_spLat);
    setTabOrder(m_spLat, m_spLon);
    setTabOrder(m_spLon, m_rbPredefined);
    setTabOrder(m_rbPredefined, m_cmbPredefined);
    setTabOrder(m_cmbPredefined, m_rbWkt);
    setTabOrder(m_rbWkt, m_teDefString);
}

void DiaImportGeo::updateControls()
{
    const bool byText = m_rbWkt->isChecked() || m_rbProj4->isChecked();
    m_edtEpsg->setEnabled(m_rbEpsg->isChecked());
    m_teDefString->setEnabled(byText);
    m_cmbPredefined->setEnabled(m_rbPredefined->isChecked());
    m_spLat->setEnabled(m_rbAutoUtm->isChecked());
    m_spLon->setEnabled(m_rbAutoUtm->isChecked());
    bool ok = false;
    if (m_rbEpsg->isChecked())
        ok = m_edtEpsg->text().toInt() > 0;
    else if (m_rbAutoUtm->isChecked())
        ok = true;
    else
        ok = !m_teDefString->toPlainText().isEmpty();
    m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(ok);
}

void DiaImportGeo::copyPredefined()
{
    m_teDefString->setPlainText(m_cmbPredefined->currentData().toString());
}

QString DiaImportGeo::shiftNote() const
{
    if (!m_imported)
        return QString();
    switch (m_shift.kind) {
    case GDALWrapper::ImportedShift::Stated:
        return tr("Datum shift to WGS 84: as the system states it.");
    case GDALWrapper::ImportedShift::Grid:
        return tr("Datum shift to WGS 84: grid %1 (%2).")
            .arg(QFileInfo(m_shift.gridPath).fileName(), m_shift.operation);
    case GDALWrapper::ImportedShift::Helmert:
        return tr("Datum shift to WGS 84: Helmert parameters (%1).").arg(m_shift.operation);
    case GDALWrapper::ImportedShift::NotFound:
        break;
    }
    return tr("No datum shift to WGS 84 was found: positions are not shifted.");
}

int DiaImportGeo::build()
{
    m_definition.clear();
    m_description.clear();
    m_shift = GDALWrapper::ImportedShift();
    m_imported = false;
    if (m_rbPredefined->isChecked()) {
        m_description = m_cmbPredefined->currentText();
        m_definition = m_cmbPredefined->currentData().toString();
        return 0;
    }
    int err = 0;
    if (m_rbEpsg->isChecked()) {
        m_description = QStringLiteral("EPSG:") + m_edtEpsg->text();
        err = GDALWrapper::proj4FromEpsgCode(m_edtEpsg->text().toInt(), m_definition, &m_shift);
    } else if (m_rbAutoUtm->isChecked()) {
        const int code = GDALWrapper::utmEpsgForPosition(m_spLat->value(), m_spLon->value());
        m_description = QStringLiteral("Auto UTM - EPSG:") + QString::number(code);
        err = GDALWrapper::proj4FromEpsgCode(code, m_definition, &m_shift);
    } else if (m_rbWkt->isChecked()) {
        m_description = tr("from Wkt");
        err = GDALWrapper::proj4FromWktText(m_teDefString->toPlainText(), m_definition, &m_shift);
    } else {
        return buildFromProj4();
    }
    m_imported = err == 0;
    return err;
}

int DiaImportGeo::buildFromProj4()
{
    const QString text = m_teDefString->toPlainText();
    const int err = GDALWrapper::checkProj4Text(text);
    if (err != 0)
        return err;
    m_definition = text;
    m_description = GDALWrapper::proj4Description(text);
    if (m_description.isEmpty())
        m_description = tr("from Proj4");
    return 0;
}

void DiaImportGeo::accept()
{
    const int err = build();
    if (err == 0) {
        QDialog::accept();
        return;
    }
    QMessageBox::critical(this, QString(),
        tr("The input is invalid, CRS could not be created. Error Code = ") + QString::number(err),
        QMessageBox::Ok);
}

} // namespace Tvl::GeoWidgets
