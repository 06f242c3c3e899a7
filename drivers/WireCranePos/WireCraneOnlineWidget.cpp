#include "drivers/WireCranePos/WireCraneOnlineWidget.h"

#include "acquisition/timing/ClockAccess.h"
#include "widgets/forms/QLineEditEx.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using Tvl::Widgets::QLineEditEx;

WireCraneOnlineWidget::WireCraneOnlineWidget(QWidget *parent)
    : OnlineWidget(parent)
{
    setWindowTitle(tr("WireCrane Online"));
    auto *layout = new QVBoxLayout(this);

    auto *output = new QGroupBox(tr("Output"), this);
    auto *outputLayout = new QVBoxLayout(output);
    outputLayout->addWidget(addField("edtOutput"));
    layout->addWidget(output);

    auto *input = new QGroupBox(tr("Input"), this);
    auto *inputLayout = new QVBoxLayout(input);
    auto *positions = new QHBoxLayout();
    const auto positionGroup
        = [&](const QString &title, const char *e, const char *n, const char *h, const char *age) {
              auto *group = new QGroupBox(title, input);
              auto *form = new QFormLayout(group);
              form->addRow(tr("Easting:"), addField(e));
              form->addRow(tr("Northing:"), addField(n));
              form->addRow(tr("Height:"), addField(h));
              form->addRow(tr("Age:"), addField(age));
              positions->addWidget(group);
          };
    positionGroup(tr("Cable Position"), "edtCableE", "edtCableN", "edtCableH", "edtCableAge");
    positionGroup(tr("Top Position"), "edtTopE", "edtTopN", "edtTopH", "edtTopAge");
    inputLayout->addLayout(positions);
    auto *form = new QFormLayout();
    form->addRow(tr("Grid Bearing To Cable:"), addField("edtBearing"));
    form->addRow(tr("Wire Crane Length:"), addField("edtWL"));
    inputLayout->addLayout(form);
    layout->addWidget(input);
    layout->addStretch();
}

WireCraneOnlineWidget::~WireCraneOnlineWidget() = default;

QLineEditEx *WireCraneOnlineWidget::addField(const char *name)
{
    auto *field = new QLineEditEx(this);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    return field;
}

void WireCraneOnlineWidget::applyConfiguration(int deviceId,
    const Tvl::SurveyConfig::Devices::sDriverSettings &, const QVariantMap &,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    m_deviceId = deviceId;
}

void WireCraneOnlineWidget::receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message)
{
    const QVariantMap &payload = message.payload();
    const auto set = [&](const char *name, const QString &text) {
        if (auto *field = findChild<QLineEditEx *>(QString::fromLatin1(name)))
            field->setText(text);
    };
    const auto number = [&](const char *key, int decimals) {
        return QString::number(payload.value(QString::fromLatin1(key)).toDouble(), 'f', decimals);
    };
    set("edtWL", payload.value(QStringLiteral("WL")).toString());
    set("edtTopE", number("TopX", 2));
    set("edtTopN", number("TopY", 2));
    set("edtTopH", number("TopZ", 2));
    set("edtCableE", number("CableX", 2));
    set("edtCableN", number("CableY", 2));
    set("edtCableH", number("CableZ", 2));
    // Ages at the message: they do not run on between detections. The top's is counted on the
    // counter that never steps when the worker gives its reading; the cable's runs from the
    // detection's own time.
    const auto [now, upNow] = Tvl::OrvixShared::currentClockTimeAndSecondsSinceStartup();
    const auto age
        = [](double seconds) { return QString::number(seconds, 'f', 1) + QStringLiteral(" sec"); };
    const auto since = [&](const char *key, double at) {
        return at - payload.value(QString::fromLatin1(key)).toDouble();
    };
    const bool topOnCounter = payload.contains(QStringLiteral("TopUpTime"));
    set("edtTopAge", age(topOnCounter ? since("TopUpTime", upNow) : since("TopTime", now)));
    set("edtCableAge", age(since("Time", now)));
    set("edtBearing", number("BearingToCable", 2));
    set("edtOutput", payload.value(QStringLiteral("OutputMessage")).toString());
}
