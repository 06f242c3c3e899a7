#pragma once

#include "gridtools/HoleInterpolationSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

// Sets up a hole interpolation: area, method, points per cell, search range and whether the
// earlier interpolations stay. Refuses area triangulation over the entire survey.
class DiaInterpolate : public QDialog
{
    Q_OBJECT

public:
    DiaInterpolate(bool hasInterpolations, bool inspectionAreaAvailable, const QString &selectedAreaName,
        const QString &surveyBoundaryName, QWidget *parent = nullptr);

    HoleInterpolationSettings settings() const;

public slots:
    void updateControls();
    void accept() override;
    void reject() override;

private:
    bool m_hasInterpolations = false;
    QString m_selectedAreaName;
    QString m_surveyBoundaryName;
    QRadioButton *m_entire = nullptr;
    QRadioButton *m_inspection = nullptr;
    QRadioButton *m_selected = nullptr;
    QRadioButton *m_boundary = nullptr;
    QLabel *m_areaName = nullptr;
    QComboBox *m_method = nullptr;
    QComboBox *m_pointCount = nullptr;
    QLabel *m_searchLabel = nullptr;
    QComboBox *m_searchRange = nullptr;
    QCheckBox *m_append = nullptr;
};
