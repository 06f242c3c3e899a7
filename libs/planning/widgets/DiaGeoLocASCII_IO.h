#pragma once

#include "decode/formats/FormatDefCollection.h"
#include "math/CRSDef.h"
#include "math/IGeoTransform.h"
#include "planning/geolocators/GeoLocCollection.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Tvl::AppWidgets {

// Picks the file, the user format and, for an export, which geo-locators are
// written; runs the import or export on OK. Before an export the caller fills
// geoLocators; after an accepted import it holds what was read.
class DiaGeoLocASCII_IO : public QDialog
{
public:
    static constexpr int ExportMode = 1;
    static constexpr int ImportMode = 0;

    DiaGeoLocASCII_IO(const QString &startFolder, const Math::CRSDef &projectCrs, int mode,
        QWidget *parent = nullptr);
    ~DiaGeoLocASCII_IO() override;

    // Replaces the offered formats; the first is selected.
    void setFormats(const Decode::Fmt::FormatDefCollection &formats);

    void accept() override;
    void reject() override;

    GL::GeoLocCollection geoLocators;

private:
    bool isExport() const { return m_mode == ExportMode; }
    void browse();
    void restoreSettings();
    void storeSettings();
    // False, after telling the user, when a WGS-84 format meets a project without CRS.
    bool transformFor(const Decode::Fmt::FormatDef &format, Math::IGeoTransform_Ptr &transform);
    bool runImport(const Decode::Fmt::FormatDef &format);
    bool runExport(const Decode::Fmt::FormatDef &format);

    QString m_startFolder;
    int m_mode;
    Math::CRSDef m_crs;
    Decode::Fmt::FormatDefCollection m_formats;
    QLineEdit *m_file;
    QComboBox *m_format;
    QLabel *m_selectionLabel;
    QComboBox *m_selection;
};

} // namespace Tvl::AppWidgets
