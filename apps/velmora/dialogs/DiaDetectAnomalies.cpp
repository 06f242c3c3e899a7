#include "dialogs/DiaDetectAnomalies.h"

#include "util/ListText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QVBoxLayout>

namespace {

const QString group = QStringLiteral("DiaDetectAnomalies");

QDoubleSpinBox *limitBox(QWidget *parent, const char *name, int decimals, double minimum)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(decimals);
    box->setMinimum(minimum);
    return box;
}

QGroupBox *checkGroup(QWidget *parent, const char *name, const QString &title,
    const QString &label, QWidget *editor, const QString &unit)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    box->setCheckable(true);
    auto *row = new QHBoxLayout(box);
    row->addWidget(new QLabel(label, box));
    editor->setParent(box);
    row->addWidget(editor, 1);
    if (!unit.isEmpty())
        row->addWidget(new QLabel(unit, box));
    return box;
}

} // namespace

DiaDetectAnomalies::DiaDetectAnomalies(
    const Tvl::Traject::AnomalyDetection &settings, QWidget *parent)
    : QDialog(parent)
    , quality_(new QLineEdit)
    , maxXyError_(limitBox(nullptr, "spMaxXYError", 3, 0.001))
    , maxZError_(limitBox(nullptr, "spMaxZError", 3, 0.001))
    , maxTimeOut_(limitBox(nullptr, "spMaxTimeOut", 2, 0.1))
    , extendBefore_(limitBox(this, "spExtendBefore", 1, 0.0))
    , extendAfter_(limitBox(this, "spExtendAfter", 1, 0.0))
    , includeAccepted_(new QCheckBox(QStringLiteral("Validate Accepted Positions too"), this))
{
    setObjectName(QStringLiteral("DiaDetectAnomalies"));
    setWindowTitle(QStringLiteral("Detect Anomalies"));
    resize(476, 692);
    quality_->setObjectName(QStringLiteral("edtQuality"));
    quality_->setToolTip(QStringLiteral("Multiple Are allowed delimited by a comma or space"));
    includeAccepted_->setObjectName(QStringLiteral("cbIncludeAccepted"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Detect various anomalies in the data."), this));
    gpsQuality_ = checkGroup(this, "gbGpsQuality",
        QStringLiteral("1 - Erronous Gps Quality Indicator "), QStringLiteral("When NOT:"),
        quality_, QString());
    xyError_ = checkGroup(this, "gbXYError", QStringLiteral("2 - XY-Error (1 sigma) too large"),
        QStringLiteral("XY-Error  > "), maxXyError_, QStringLiteral("meters"));
    zError_ = checkGroup(this, "gbZError", QStringLiteral("3 - Z-Error (1 sigma) too large"),
        QStringLiteral("Z-Error  > "), maxZError_, QStringLiteral("meters"));
    timeOut_ = checkGroup(this, "gbTimeOut", QStringLiteral("4 - Position Time-out"),
        QStringLiteral("Interval  > "), maxTimeOut_, QStringLiteral("seconds"));
    for (QWidget *box : { gpsQuality_, xyError_, zError_, timeOut_ })
        layout->addWidget(box);

    auto *extend = new QGroupBox(QStringLiteral("Extend Anomaly Period"), this);
    auto *grid = new QGridLayout(extend);
    grid->addWidget(new QLabel(QStringLiteral("Before:"), extend), 0, 0);
    grid->addWidget(extendBefore_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("seconds"), extend), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("After:"), extend), 1, 0);
    grid->addWidget(extendAfter_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("seconds"), extend), 1, 2);
    layout->addWidget(extend);
    layout->addWidget(includeAccepted_);
    layout->addStretch();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaDetectAnomalies::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaDetectAnomalies::reject);

    loadForm(settings);
    QSettings stored;
    stored.beginGroup(group);
    restoreGeometry(stored.value(QStringLiteral("geometry")).toByteArray());
}

void DiaDetectAnomalies::loadForm(const Tvl::Traject::AnomalyDetection &s)
{
    gpsQuality_->setChecked(s.checkGpsQuality);
    quality_->setText(Tvl::Util::intSetToRangeText(
        std::set<int32_t>(s.acceptedQualities.begin(), s.acceptedQualities.end())));
    xyError_->setChecked(s.checkXyError);
    maxXyError_->setValue(s.maxXyError);
    zError_->setChecked(s.checkZError);
    maxZError_->setValue(s.maxZError);
    timeOut_->setChecked(s.checkTimeOut);
    maxTimeOut_->setValue(s.maxTimeOut);
    extendBefore_->setValue(s.extendTimeBefore);
    extendAfter_->setValue(s.extendTimeAfter);
    includeAccepted_->setChecked(s.includeAccepted);
}

Tvl::Traject::AnomalyDetection DiaDetectAnomalies::settings() const
{
    Tvl::Traject::AnomalyDetection s;
    s.checkGpsQuality = gpsQuality_->isChecked();
    const std::set<int32_t> qualities = Tvl::Util::rangeTextToIntSet(quality_->text());
    s.acceptedQualities = std::set<int>(qualities.begin(), qualities.end());
    s.checkXyError = xyError_->isChecked();
    s.maxXyError = maxXyError_->value();
    s.checkZError = zError_->isChecked();
    s.maxZError = maxZError_->value();
    s.checkTimeOut = timeOut_->isChecked();
    s.maxTimeOut = maxTimeOut_->value();
    s.extendTimeBefore = extendBefore_->value();
    s.extendTimeAfter = extendAfter_->value();
    s.includeAccepted = includeAccepted_->isChecked();
    return s;
}

void DiaDetectAnomalies::accept()
{
    const Tvl::Traject::AnomalyDetection s = settings();
    if (s.checkGpsQuality && s.acceptedQualities.empty()) {
        QMessageBox::critical(this, QString(), QStringLiteral("Quality can not be empty!"));
        loadForm(s);
        quality_->setFocus();
        return;
    }
    storeGeometry();
    QDialog::accept();
}

void DiaDetectAnomalies::reject()
{
    storeGeometry();
    QDialog::reject();
}

void DiaDetectAnomalies::storeGeometry()
{
    QSettings stored;
    stored.beginGroup(group);
    stored.setValue(QStringLiteral("geometry"), saveGeometry());
}
