#pragma once

#include "math/Point3D.h"

#include <QWidget>

class QLabel;

namespace Tvl::Widgets {

class CoordinateLineEdit;

// Edits one point as three labelled fields: latitude, longitude and height, or X, Y and
// height. The form is the first field's format: 1 to 3 geographic, 4 projected.
class CoordinateWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CoordinateWidget(QWidget *parent = nullptr);

    void setGroupId(int groupId);
    // Geographic: x is the longitude, y the latitude.
    void setCoordinate(const Math::Point3D &point, const QString &unit);
    void setLatLonHeight(double latitude, double longitude, double height, const QString &unit);
    void setCoordinateValues(const Math::Point3D &point, const QString &unit);
    void clearValues();
    Math::Point3D coordinate() const;
    // Shows the present numbers in the other form; nothing is reprojected.
    void setProjected(bool projected, const QString &unit);
    void updateLabels(int format);

    CoordinateLineEdit *field(int index) const { return m_fields[index]; }
    QLabel *label(int index) const { return m_labels[index]; }

private:
    CoordinateLineEdit *m_fields[3] = {};
    QLabel *m_labels[3] = {};
};

} // namespace Tvl::Widgets
