#pragma once

#include "planning/geolocators/GeoLocator.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace Tvl::GL {
class GLMetaDef;
class GLSetup;
} // namespace Tvl::GL

namespace Tvl::AppWidgets {

// Creates or edits one geo-locator: description, type, time, meta values, line
// offsets and the geometry as text, one vertex per line. What shows follows the
// set-up and the meta definitions; fields it does not edit come back unchanged.
class DiaEditGeoLoc : public QDialog
{
public:
    DiaEditGeoLoc(const GL::GeoLocator &locator, bool addMode, const QString &sourceText,
        QWidget *parent = nullptr);
    ~DiaEditGeoLoc() override;

    // Neither pointer is owned; both may be null.
    void setGeoLocator(bool showVisible, const GL::GLSetup *setup, const GL::GLMetaDef *metaDef);
    GL::GeoLocator getGeoLocator() const;

    void accept() override;
    void reject() override;

private:
    void buildForm();
    void fillControls();
    void fillTypes();
    void fillMetaFields();
    void onTypeChanged();
    void updateItemVisibility();
    bool isItemShown(uint64_t item) const;
    void createShape();
    void showGeometry(Math::PolyLine3D shape);

    GL::GeoLocator m_locator;
    const GL::GLMetaDef *m_metaDef = nullptr;
    const GL::GLSetup *m_setup = nullptr;
    bool m_addMode;
    QString m_sourceText;

    QLineEdit *m_description;
    QLabel *m_typeLabel;
    QComboBox *m_type;
    QLabel *m_dateTimeLabel;
    QDateTimeEdit *m_dateTime;
    std::array<QLabel *, GL::GeoLocator::metaCount> m_metaLabels;
    std::array<QComboBox *, GL::GeoLocator::metaCount> m_meta;
    QLabel *m_deltaXLabel;
    QDoubleSpinBox *m_deltaX;
    QLabel *m_mpLabel;
    QDoubleSpinBox *m_mp;
    QPlainTextEdit *m_geometry;
    QCheckBox *m_visible;
    QCheckBox *m_closeGeometry;
    QToolButton *m_createShape;
};

} // namespace Tvl::AppWidgets
