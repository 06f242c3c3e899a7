#pragma once

#include "mainwindow/templates/SurveyConfigTemplate.h"

#include <QDialog>

#include <functional>
#include <vector>

class QDialogButtonBox;
class QGeoPositionInfo;
class QGeoPositionInfoSource;
class QTableWidget;

// Lets the operator pick the template a new survey configuration starts from, each shown
// with its picture, name and description, and gives the position the new configuration's
// projection is chosen for.
class DiaNewSurveyConfig : public QDialog
{
    Q_OBJECT

public:
    DiaNewSurveyConfig(
        const std::vector<SurveyConfigTemplate> &templates, QWidget *parent = nullptr);
    ~DiaNewSurveyConfig() override;

    // Empty while nothing is chosen.
    QString selectedTemplate() const { return m_selected; }
    double longitude() const { return m_longitude; }
    double latitude() const { return m_latitude; }
    // 0 the default position, 1 the location service's last known one, 2 an update from it.
    int positionQuality() const { return m_quality; }

    // Where the position source comes from: the platform's default source unless replaced
    // (tests); the source may be null, and the dialog owns it.
    using PositionSourceFactory = std::function<QGeoPositionInfoSource *(QObject *owner)>;
    static void setPositionSourceFactory(PositionSourceFactory factory);

public slots:
    void accept() override;
    void reject() override;

private:
    void fillTable();
    void onSelectionChanged();
    void applySelectionFonts();
    void storeGeometry() const;
    void askLocationService();
    void onPositionUpdated(const QGeoPositionInfo &info);

    const std::vector<SurveyConfigTemplate> &m_templates;
    QString m_selected;
    double m_longitude = 5.0;
    double m_latitude = 52.0;
    int m_quality = 0;
    int m_basePointSize = 0;
    QTableWidget *m_table = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
