#pragma once

#include "math/OrientedBox2D.h"
#include "math/PolyLine3D.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class GeoLocatorHandling;
class GridAreaPicker;
class GridHandling;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

// Chooses point (or LandXML) files to import into a layer of the online grid, the area and
// the update mode: bathymetry merges or overwrites, dredging replays recorded result files.
// It collects and checks; the opener imports.
class DiaGridImport : public QDialog
{
    Q_OBJECT

public:
    DiaGridImport(GridHandling &grid, GeoLocatorHandling &geoLocators, const QString &chartName,
        const Tvl::Math::OrientedBox2D &chartArea, QWidget *parent = nullptr);
    DiaGridImport(const QString &chartName, const Tvl::Math::OrientedBox2D &chartArea,
        QWidget *parent = nullptr);
    ~DiaGridImport() override;

    QStringList files() const;
    int layerIndex() const;
    Tvl::Math::PolyLine3D area() const;
    bool isInverted() const;
    int updateMode() const;
    bool isDredgingMode() const;
    // Overwrite: modes 1 to 4; newer only: mode 2; empty cells too: modes 4 and 6.
    bool overwrites() const;
    bool newerOnly() const;
    bool includesEmptyCells() const;

    // Appends the paths not listed yet.
    void addFiles(const QStringList &paths);
    void removeSelectedFiles();
    // Asks first; the files stay on disk.
    void removeAllFiles();
    // The first listed file has its raw file beside it, recorded with a dredge tool vehicle.
    bool dredgingFilesPresent() const;
    // The first broken rule's message (and the tab to show), empty when the set-up may be
    // accepted.
    QString validationError(int &tab) const;

    static QString modeDescription(int mode);

    // Yes/No questions and notices; message boxes unless replaced.
    void setQuestion(std::function<bool(const QString &)> question);

    QComboBox *layerBox() const { return m_layer; }
    QComboBox *modeBox() const { return m_mode; }
    QLabel *modeLabel() const { return m_modeText; }
    QRadioButton *entireButton() const;
    QRadioButton *chartButton() const;
    QRadioButton *geoLocatorButton() const;
    QListWidget *fileList() const { return m_list; }
    QTabWidget *tabs() const { return m_tabs; }
    QPushButton *removeFileButton() const { return m_removeFile; }
    QPushButton *removeAllButton() const { return m_removeAll; }

public slots:
    void accept() override;
    void reject() override;

private:
    void rebuildModes();
    void updateState();
    void updateButtons();
    void updateCount();
    void chooseFiles();
    void chooseFolder();
    void readSettings();
    void saveSettings();

    QString m_lastPath;
    int m_lastType = 1;
    std::function<bool(const QString &)> m_question;
    QTabWidget *m_tabs = nullptr;
    QComboBox *m_layer = nullptr;
    GridAreaPicker *m_areas = nullptr;
    QComboBox *m_mode = nullptr;
    QLabel *m_modeText = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_removeFile = nullptr;
    QPushButton *m_removeAll = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
