#include "OusterSetupWidget.h"

#include "decode/parsers/OusterSetup.h"
#include "surveyconfig/DeviceDriverSettings.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QToolButton>

using Tvl::Decode::Ouster::OusterSetup;

OusterSetupWidget::OusterSetupWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(tr("Ouster Laser"));
    auto *outer = new QGridLayout(this);
    auto *group = new QGroupBox(tr("Ouster Laser Scanner Setup"), this);
    group->setObjectName(QStringLiteral("gbOusterSetup"));
    auto *grid = new QGridLayout(group);
    grid->addWidget(new QLabel(tr("JSON Setup file:"), group), 0, 0, 1, 3);
    m_file = new QLineEdit(tr("<Not loaded>"), group);
    m_file->setObjectName(QStringLiteral("leJsonFile"));
    m_file->setReadOnly(true);
    m_browse = new QToolButton(group);
    m_browse->setObjectName(QStringLiteral("tbBrowse"));
    m_browse->setText(QStringLiteral("..."));
    grid->addWidget(m_file, 1, 0, 1, 2);
    grid->addWidget(m_browse, 1, 2);
    const auto valueRow = [&](int row, const QString &caption, const QString &first) {
        grid->addWidget(new QLabel(caption, group), row, 0);
        auto *value = new QLabel(first, group);
        grid->addWidget(value, row, 1, 1, 2);
        return value;
    };
    m_product = valueRow(2, tr("Product: "), tr("<Product>"));
    m_serial = valueRow(3, tr("S/N: "), tr("<SN>"));
    m_beams = valueRow(4, tr("Beams: "), tr("<Beam Count>"));
    grid->addWidget(new QLabel(tr("Raw: "), group), 5, 0, Qt::AlignTop);
    m_json = new QPlainTextEdit(tr("<?\?>"), group);
    m_json->setObjectName(QStringLiteral("teJson"));
    m_json->setReadOnly(true);
    grid->addWidget(m_json, 5, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);
    outer->addWidget(group, 0, 0);
    connect(m_browse, &QToolButton::clicked, this, &OusterSetupWidget::onBrowse);
}

OusterSetupWidget::~OusterSetupWidget() = default;

void OusterSetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    OusterSetup setup;
    if (settings)
        setup.fromSettings(settings->detailedSettings);
    show(setup);
}

void OusterSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (!settings)
        return;
    OusterSetup setup;
    // Text that is no JSON leaves the set-up empty, and that is what is stored.
    setup.parseJson(m_file->text(), m_json->toPlainText().toUtf8());
    settings->detailedSettings = setup.toSettings();
}

QString OusterSetupWidget::chooseFile(
    const QString &caption, const QString &start, const QString &filter)
{
    return QFileDialog::getOpenFileName(this, caption, start, filter);
}

void OusterSetupWidget::showReadFailure()
{
    QMessageBox::critical(this, tr("Ouster Device Setup"), tr("JSON file read failure"),
        QMessageBox::Ok);
}

void OusterSetupWidget::onBrowse()
{
    const QString file = chooseFile(tr("Open Project File"), m_file->text(),
        tr("Ouster Scanner Configuration file (*.json)"));
    if (file.isEmpty())
        return;
    OusterSetup setup;
    if (!setup.loadFile(file)) {
        showReadFailure();
        return;
    }
    show(setup);
}

void OusterSetupWidget::show(const OusterSetup &setup)
{
    m_product->setText(setup.productLine());
    m_serial->setText(setup.serialNumber());
    m_beams->setText(QString::number(setup.beamCount()));
    m_json->setPlainText(QString::fromUtf8(setup.jsonContent()));
    m_file->setText(setup.fileName());
}
