#include "widgets/coordinates/CoordinateWidget.h"

#include "widgets/coordinates/CoordinateLineEdit.h"
#include "widgets/detail/WidgetResources.h"

#include <QGridLayout>
#include <QLabel>

#include <cstdlib>

namespace Tvl::Widgets {

namespace {

constexpr int plainNumber = 4;

} // namespace

CoordinateWidget::CoordinateWidget(QWidget *parent)
    : QWidget(parent)
{
    detail::registerWidgetResources();
    m_fields[0] = new CoordinateLineEdit(1, 0, this);
    m_fields[1] = new CoordinateLineEdit(1, 0, this);
    m_fields[2] = new CoordinateLineEdit(plainNumber, 0, this);
    auto *layout = new QGridLayout(this);
    for (int i = 0; i < 3; ++i) {
        m_labels[i] = new QLabel(this);
        layout->addWidget(m_labels[i], i, 0);
        layout->addWidget(m_fields[i], i, 1);
    }
    // One group per editor: a format change converts the other field of this editor only.
    setGroupId(std::rand());
    updateLabels(1);
}

void CoordinateWidget::setGroupId(int groupId)
{
    for (CoordinateLineEdit *field : m_fields)
        field->setGroupId(groupId);
}

void CoordinateWidget::setCoordinate(const Math::Point3D &point, const QString &unit)
{
    m_fields[0]->setAngle(point.y, true);
    m_fields[1]->setAngle(point.x, false);
    m_fields[2]->setValue(point.z, unit);
    updateLabels(m_fields[0]->format());
}

void CoordinateWidget::setLatLonHeight(
    double latitude, double longitude, double height, const QString &unit)
{
    setCoordinate(Math::Point3D(longitude, latitude, height), unit);
}

void CoordinateWidget::setCoordinateValues(const Math::Point3D &point, const QString &unit)
{
    m_fields[0]->setValue(point.x, unit);
    m_fields[1]->setValue(point.y, unit);
    m_fields[2]->setValue(point.z, unit);
    updateLabels(m_fields[0]->format());
}

void CoordinateWidget::clearValues()
{
    for (CoordinateLineEdit *field : m_fields)
        field->resetValue();
}

Math::Point3D CoordinateWidget::coordinate() const
{
    const double first = m_fields[0]->value();
    const double second = m_fields[1]->value();
    const double z = m_fields[2]->value();
    if (m_fields[0]->format() == plainNumber)
        return Math::Point3D(first, second, z);
    return Math::Point3D(second, first, z);
}

void CoordinateWidget::setProjected(bool projected, const QString &unit)
{
    const double first = m_fields[0]->value();
    const double second = m_fields[1]->value();
    const double z = m_fields[2]->value();
    if (projected) {
        m_fields[0]->setValue(first, unit);
        m_fields[1]->setValue(second, unit);
    } else {
        m_fields[0]->setAngle(first, true);
        m_fields[1]->setAngle(second, false);
    }
    m_fields[2]->setValue(z, unit);
    updateLabels(m_fields[0]->format());
}

void CoordinateWidget::updateLabels(int format)
{
    const bool geographic = format >= 1 && format <= 3;
    m_labels[0]->setText(geographic ? tr("Lat:") : tr("X:"));
    m_labels[1]->setText(geographic ? tr("Lon:") : tr("Y:"));
    m_labels[2]->setText(tr("Height:"));
}

} // namespace Tvl::Widgets
