#pragma once

#include "math/CRSDef.h"
#include "math/PolyLine3D.h"

#include <QColor>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <vector>

class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSplitter;

namespace Tvl::SharedWidgets {

class CadPreviewPlot;

// Lets the user open a drawing (any vector file GDAL reads, or an area file), pick its line
// objects in a list or in a plan-view preview and hands the picked ones back as lines with
// names. Callers set their own window title and keep fileName for the next run.
class DiaImportCad : public QDialog
{
    Q_OBJECT

public:
    // Lines with fewer than minPoints vertices (at least 1) are neither shown nor offered.
    // Geographic GML and KML coordinates are converted into targetCrs unless its kind is 0;
    // vertices that do not convert are left out, and a message names them.
    DiaImportCad(const QString &lastFileName, const Math::CRSDef &targetCrs, int minPoints,
        QWidget *parent = nullptr);
    ~DiaImportCad() override;

    // Takes effect for files loaded afterwards.
    void setColors(const QColor &lineColour, const QColor &backgroundColour);
    // The file last loaded successfully, or empty.
    QString fileName() const;
    int namingRule() const;
    // One line (heights 0) and one name per chosen object, in preview order.
    void importObjects(std::vector<Math::PolyLine3D> &lines, QStringList &names) const;

    // An empty name does nothing; a failure shows a box and leaves the file field empty.
    bool loadFile(const QString &path);

public slots:
    void accept() override;
    void reject() override;
    void OnBrowseFile();
    void OnItemChanged(QListWidgetItem *item);
    void OnSelectionChanged(int nType, QString sNameObject, int nID);
    void OnAskLoadLastFile();
    void OnSelectAll();
    void OnSelectNone();

protected:
    // Empty when the user chose nothing; tests answer without a native dialog.
    virtual QString chooseFile(const QString &caption, const QString &start, const QString &filter,
        const QString &preferredFilter);

private:
    void buildForm();
    void readSettings();
    void writeSettings() const;
    // Vertices left out by the conversion of geographic coordinates are noted.
    bool readCadFile(const QString &path, bool &cancelled, QStringList &conversionNotes);
    bool readAreaFile(const QString &path, bool &cancelled, QString &error);
    void addCurve(const Math::PolyLine3D &line, const QString &name, const QString &layer);
    void refillList();
    void applyListToPreview();
    void updateCount();
    QString curveName(int position) const;

    QString m_lastFileName;
    QColor m_lineColour = Qt::black;
    QColor m_backgroundColour = Qt::white;
    int m_minPoints = 1;
    Math::CRSDef m_targetCrs;

    QGroupBox *m_groupSettings = nullptr;
    QLineEdit *m_fileName = nullptr;
    QPushButton *m_browse = nullptr;
    QSplitter *m_splitter = nullptr;
    QListWidget *m_objects = nullptr;
    CadPreviewPlot *m_plot = nullptr;
    QLabel *m_selection = nullptr;
    QPushButton *m_selectAll = nullptr;
    QPushButton *m_selectNone = nullptr;
    QComboBox *m_namingRule = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};

} // namespace Tvl::SharedWidgets
