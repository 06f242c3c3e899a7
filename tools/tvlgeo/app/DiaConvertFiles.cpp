/*
 * Converts the coordinates in point and result files from one of two reference systems to the
 * other and writes the result to new files. accept() checks the form and calls convertAll(), which
 * locks the controls, sets up the transform for the chosen direction and hands each file to the
 * text or the result converter by its suffix. Both write through a Util::FileReplacement, commit
 * it at the end and return an error count, which accept() reports. Progress reports also tell the
 * loops to stop; a cancelled run returns -1.
 */
#include "tvlgeo/app/DiaConvertFiles.h"

#include "data/results/PingResult.h"
#include "decode/files/CodecTvlResult.h"
#include "decode/files/FileTypes.h"
#include "decode/registry/ResultFileReader.h"
#include "geodesy/CrsText.h"
#include "geodesy/GeoTransform.h"
#include "geodesy/Proj4Srs.h"
#include "geodesy/Proj4Text.h"
#include "math/Point3D.h"
#include "util/FilePaths.h"
#include "util/FileReplacement.h"
#include "util/widgets/ProgressEmitter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextCodec>
#include <QVBoxLayout>

#include <memory>

namespace Tvl::TvlGeo {

namespace {

// Written for all three values of a text point that cannot be transformed, so that its line stays
// in the output and stands out.
constexpr double FailedValue = -99999999.0;

// The lines of a text file as a text stream with the default codec reads them (a BOM chooses
// UTF-8, -16 or -32; carriage returns are dropped), with the bytes taken so far:
// QTextStream::pos() decodes its buffer again from its start at every call.
class TextFileLines
{
public:
    // The device is open for reading, not as text.
    explicit TextFileLines(QIODevice &device)
        : m_device(device)
    {
        // peek() leaves the bytes in the device, so the decoder meets the BOM again and reading
        // starts at byte 0. Four bytes hold the longest BOM, that of UTF-32; without one the codec
        // of the locale is taken.
        const QTextCodec *codec
            = QTextCodec::codecForUtfText(device.peek(4), QTextCodec::codecForLocale());
        m_decoder.reset(codec->makeDecoder());
        // Only in UTF-16 and UTF-32 are line feed and carriage return bytes parts of other
        // characters: there the line ends at the byte that completes its line feed character.
        const int mib = codec->mibEnum();
        // These are IANA MIB numbers: 1013 to 1015 are the forms of UTF-16 and 1017 to 1019 those
        // of UTF-32. 1016 is neither, hence the two ranges.
        m_wide = (mib >= 1013 && mib <= 1015) || (mib >= 1017 && mib <= 1019);
    }

    // Decoded text that is still carried over counts as input, even when the device has reached
    // its end.
    bool atEnd() const { return m_carried.isEmpty() && m_device.atEnd(); }
    qint64 bytesTaken() const { return m_taken; }

    // Returns the next line without its line end. The decoder keeps its state between calls, so a
    // character whose bytes arrive in several calls still comes out whole.
    QString readLine()
    {
        QString line;
        if (m_wide) {
            // Text decoded behind the last line feed is searched first, since it may already hold
            // a whole line.
            line = m_carried;
            m_carried.clear();
            char byte = 0;
            // Only what each byte adds is searched: a long line (CR-only ends) stays linear.
            int end = line.indexOf(QLatin1Char('\n'));
            while (end < 0 && m_device.getChar(&byte)) {
                ++m_taken;
                const int from = line.size();
                line += m_decoder->toUnicode(&byte, 1);
                end = line.indexOf(QLatin1Char('\n'), from);
            }
            if (end >= 0) {
                m_carried = line.mid(end + 1);
                line.truncate(end);
            }
        } else {
            QByteArray bytes = m_device.readLine();
            // Counted before the carriage returns are taken out, so that the sum matches the size
            // of the file.
            m_taken += bytes.size();
            bytes.replace('\r', QByteArray());
            line = m_decoder->toUnicode(bytes);
            if (line.endsWith(QLatin1Char('\n')))
                line.chop(1);
        }
        // Needed for the wide encodings, whose carriage returns are still in the decoded text.
        line.remove(QLatin1Char('\r'));
        return line;
    }

private:
    QIODevice &m_device;
    std::unique_ptr<QTextDecoder> m_decoder;
    bool m_wide = false;
    // Bytes read from the device, line ends and BOM included; convertAsciiFile() sets it against
    // the file size for the progress.
    qint64 m_taken = 0;
    QString m_carried;
};

// All settings of the dialog share this prefix. loadSettings() and saveSettings() have to use the
// same names, or a stored value is not found again.
QString key(const char *name)
{
    return QStringLiteral("DiaConvertFiles/") + QLatin1String(name);
}

// Columns count from 1 on the form; convertAsciiFile() takes 1 off to get the field index.
QSpinBox *columnBox(QWidget *parent, const char *name)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setMinimum(1);
    box->setMaximum(999);
    return box;
}

// Fields of a point line and the delimiter they were split at: comma when that gives three or
// more, else blanks, else tabs.
QStringList splitPointLine(const QString &line, QChar &delimiter)
{
    delimiter = QLatin1Char(',');
    // Empty fields count between commas, so "1,,3" has three columns. With blanks and tabs a run
    // of delimiters counts as one.
    QStringList fields = line.split(delimiter, Qt::KeepEmptyParts);
    if (fields.size() >= 3)
        return fields;
    delimiter = QLatin1Char(' ');
    fields = line.split(delimiter, Qt::SkipEmptyParts);
    if (fields.size() >= 3)
        return fields;
    // The last attempt is returned however few fields it gives; the caller compares its columns
    // with the count.
    delimiter = QLatin1Char('\t');
    return line.split(delimiter, Qt::SkipEmptyParts);
}

bool fieldValue(const QString &field, double &value)
{
    bool ok = false;
    value = field.simplified().toDouble(&ok);
    return ok;
}

} // namespace

// The order matters: the widgets have to exist before they are connected and filled, and the mode
// entries before loadSettings(), which looks up the stored mode among them.
DiaConvertFiles::DiaConvertFiles(const Math::CRSDef &crs1, const Math::CRSDef &crs2, QWidget *parent)
    : QDialog(parent)
    , m_crs1(crs1)
    , m_crs2(crs2)
{
    buildForm();
    connect(m_btnSelect, &QPushButton::clicked, this, &DiaConvertFiles::selectFiles);
    connect(m_btnBrowse, &QPushButton::clicked, this, &DiaConvertFiles::selectOutputFolder);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &DiaConvertFiles::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &DiaConvertFiles::reject);
    m_rbDatum1->setText(QStringLiteral("1:") + GDALWrapper::crsDisplayText(m_crs1));
    m_rbDatum2->setText(QStringLiteral("2:") + GDALWrapper::crsDisplayText(m_crs2));
    // The data of each entry answers whether heights are kept; convertAll() reads it into
    // m_keepHeights.
    m_cmbMode->addItem(QStringLiteral("3D Conversion (Including Height)"), false);
    m_cmbMode->addItem(QStringLiteral("2D Conversion (Height Not Changed)"), true);
    m_progressBar->hide();
    loadSettings();
}

DiaConvertFiles::~DiaConvertFiles() = default;

// Creates the widgets without their stored values, which loadSettings() puts in afterwards. Qt
// parents own the widgets, so none is deleted by hand.
void DiaConvertFiles::buildForm()
{
    setObjectName(QStringLiteral("DiaConvertFiles"));
    setWindowTitle(QStringLiteral("Convert Files"));
    setWindowIcon(QIcon(QStringLiteral(":/TvlGeo/Resources/go-next.png")));
    setSizeGripEnabled(true);
    resize(521, 663);
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(QStringLiteral(" Select Point Files and input CRS. A copy will be made "
                                            "of the input file with converted points."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto *tabs = new QTabWidget(this);
    auto *inputTab = new QWidget(tabs);
    auto *inputLayout = new QVBoxLayout(inputTab);
    inputLayout->addWidget(
        new QLabel(QStringLiteral("Select Input Files and the CRS of the points: "), inputTab));
    m_rbDatum1 = new QRadioButton(inputTab);
    m_rbDatum1->setObjectName(QStringLiteral("rbDatum1"));
    m_rbDatum1->setChecked(true);
    m_rbDatum2 = new QRadioButton(inputTab);
    m_rbDatum2->setObjectName(QStringLiteral("rbDatum2"));
    inputLayout->addWidget(m_rbDatum1);
    inputLayout->addWidget(m_rbDatum2);
    m_lstFiles = new QListWidget(inputTab);
    m_lstFiles->setObjectName(QStringLiteral("lstFiles"));
    inputLayout->addWidget(m_lstFiles, 1);
    m_btnSelect = new QPushButton(QStringLiteral("Select Files..."), inputTab);
    m_btnSelect->setObjectName(QStringLiteral("btnSelect"));
    inputLayout->addWidget(m_btnSelect, 0, Qt::AlignLeft);
    tabs->addTab(inputTab, QStringLiteral("Input Point Files"));

    auto *asciiTab = new QWidget(tabs);
    auto *asciiLayout = new QFormLayout(asciiTab);
    asciiLayout->addRow(new QLabel(QStringLiteral("Note: Only Used for ASCII Text files."), asciiTab));
    m_spColumnX = columnBox(asciiTab, "spColumnX");
    m_spColumnY = columnBox(asciiTab, "spColumnY");
    m_spColumnZ = columnBox(asciiTab, "spColumnZ");
    asciiLayout->addRow(QStringLiteral("Longitude/X Column:"), m_spColumnX);
    asciiLayout->addRow(QStringLiteral("Latitude/Y Column:"), m_spColumnY);
    asciiLayout->addRow(QStringLiteral("Z Column:"), m_spColumnZ);
    tabs->addTab(asciiTab, QStringLiteral("ASCII Format Setup"));
    layout->addWidget(tabs, 1);

    auto *exportGroup = new QGroupBox(QStringLiteral("Export Settings"), this);
    auto *exportLayout = new QGridLayout(exportGroup);
    m_cbReplace = new QCheckBox(QStringLiteral("Replace Coordinates"), exportGroup);
    m_cbReplace->setObjectName(QStringLiteral("cbReplace"));
    exportLayout->addWidget(m_cbReplace, 0, 0, 1, 3);
    exportLayout->addWidget(new QLabel(QStringLiteral("Conversion Mode:"), exportGroup), 1, 0);
    m_cmbMode = new QComboBox(exportGroup);
    m_cmbMode->setObjectName(QStringLiteral("cmbMode"));
    exportLayout->addWidget(m_cmbMode, 1, 1, 1, 2);
    exportLayout->addWidget(new QLabel(QStringLiteral("Folder:"), exportGroup), 2, 0);
    m_edtOutputFolder = new QLineEdit(exportGroup);
    m_edtOutputFolder->setObjectName(QStringLiteral("edtOutputFolder"));
    // Nobody can type here: the folder comes from the browse button, from selectFiles() or from
    // the settings. A stored folder may be gone by now, which is why accept() checks it.
    m_edtOutputFolder->setReadOnly(true);
    exportLayout->addWidget(m_edtOutputFolder, 2, 1);
    m_btnBrowse = new QPushButton(QStringLiteral("..."), exportGroup);
    m_btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    exportLayout->addWidget(m_btnBrowse, 2, 2);
    exportLayout->addWidget(new QLabel(QStringLiteral("File Suffix:"), exportGroup), 3, 0);
    m_edtSuffix = new QLineEdit(exportGroup);
    m_edtSuffix->setObjectName(QStringLiteral("edtSuffix"));
    exportLayout->addWidget(m_edtSuffix, 3, 1, 1, 2);
    layout->addWidget(exportGroup);

    auto *bottom = new QHBoxLayout;
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    bottom->addWidget(m_progressBar, 1);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    bottom->addWidget(m_buttonBox);
    layout->addLayout(bottom);
}

void DiaConvertFiles::loadSettings()
{
    QSettings settings;
    const QByteArray geometry = settings.value(key("geometry")).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    m_spColumnX->setValue(settings.value(key("LastColX"), 1).toInt());
    m_spColumnY->setValue(settings.value(key("LastColY"), 2).toInt());
    m_spColumnZ->setValue(settings.value(key("LastColZ"), 3).toInt());
    if (settings.value(key("SelectedDatum"), 1).toInt() == 1)
        m_rbDatum1->setChecked(true);
    else
        m_rbDatum2->setChecked(true);
    m_cbReplace->setChecked(settings.value(key("ReplaceCoordinates"), false).toBool());
    // findData() gives -1 when no entry matches; the first mode is then taken.
    const int mode = m_cmbMode->findData(settings.value(key("Convert2DOnly"), false).toBool());
    m_cmbMode->setCurrentIndex(mode < 0 ? 0 : mode);
    // The folder of the last input files, which also serves as the first proposal for the output
    // folder.
    m_lastFolder = settings.value(key("LastFolder")).toString();
    m_edtOutputFolder->setText(QDir::toNativeSeparators(m_lastFolder));
    m_edtSuffix->setText(settings.value(key("Suffix"), QStringLiteral("CONVERTED_")).toString());
}

void DiaConvertFiles::saveSettings() const
{
    QSettings settings;
    settings.setValue(key("geometry"), saveGeometry());
    settings.setValue(key("LastColX"), m_spColumnX->value());
    settings.setValue(key("LastColY"), m_spColumnY->value());
    settings.setValue(key("LastColZ"), m_spColumnZ->value());
    settings.setValue(key("SelectedDatum"), m_rbDatum1->isChecked() ? 1 : 2);
    settings.setValue(key("ReplaceCoordinates"), m_cbReplace->isChecked());
    settings.setValue(key("Convert2DOnly"), m_cmbMode->currentData().toBool());
    settings.setValue(key("LastFolder"), m_lastFolder);
    settings.setValue(key("Suffix"), m_edtSuffix->text());
}

// Replaces the list by the new selection; a cancelled dialog changes nothing. The list holds bare
// file names and m_lastFolder their folder, and convertAll() joins the two again, so they have to
// change together.
void DiaConvertFiles::selectFiles()
{
    const QStringList files = QFileDialog::getOpenFileNames(this, QString(), m_lastFolder,
        QStringLiteral("Tarvelin Result Files (*.tvlres);;Point Files (*.pts *.xyz);;All Files (*.*)"));
    if (files.isEmpty())
        return;
    m_lastFolder = QFileInfo(files.first()).absolutePath();
    // A folder already chosen stays; only an empty field is filled.
    if (m_edtOutputFolder->text().isEmpty())
        m_edtOutputFolder->setText(QDir::toNativeSeparators(m_lastFolder));
    m_lstFiles->clear();
    for (const QString &file : files)
        m_lstFiles->addItem(QFileInfo(file).fileName());
}

void DiaConvertFiles::selectOutputFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this,
        QStringLiteral("Select folder where to create exported point files"),
        m_edtOutputFolder->text(), QFileDialog::ShowDirsOnly);
    if (!folder.isEmpty())
        m_edtOutputFolder->setText(QDir::toNativeSeparators(folder));
}

// Runs the conversion while the dialog is still open. Without errors it reports the number of
// files and closes; with errors it lists them and stays open, so that the settings can be changed
// for another try. A negative result is a cancelled run and gets no message.
void DiaConvertFiles::accept()
{
    if (m_lstFiles->count() == 0) {
        QMessageBox::warning(this, QString(), QStringLiteral("Please Select one or more files."));
        return;
    }
    const QString folder = QDir::fromNativeSeparators(m_edtOutputFolder->text());
    // An empty folder is allowed: outputPath() then takes the folder of each input.
    if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        QMessageBox::warning(this, QString(),
            QStringLiteral("The output folder does not exist. Please select a valid folder."));
        return;
    }
    const int errors = convertAll();
    if (errors == 0) {
        QMessageBox::information(this, QString(),
            QStringLiteral("Converted %1 file(s).").arg(m_lstFiles->count()));
    } else if (errors > 0) {
        QString text = QStringLiteral("Failed to convert completely, please check the converted "
                                      "files and their content, found %1 errors.")
                           .arg(errors);
        if (!m_writeFailures.isEmpty())
            text += QStringLiteral("\n\nNot written (a file of that name from before is kept):\n")
                + m_writeFailures.join(QLatin1Char('\n'));
        QMessageBox::critical(this, QString(), text);
        return;
    }
    saveSettings();
    QDialog::accept();
}

void DiaConvertFiles::reject()
{
    // m_progress is null until the first conversion. After Cancel() it is convertAll() that asks
    // for the cancelled state, once a file's converter has returned.
    if (m_progress)
        m_progress->Cancel();
    saveSettings();
    QDialog::reject();
}


// The Cancel button is not in this list, so that it can be pressed during a conversion.
void DiaConvertFiles::setControlsEnabled(bool enabled)
{
    QWidget *const controls[] = { m_buttonBox->button(QDialogButtonBox::Ok), m_btnBrowse,
        m_btnSelect, m_rbDatum1, m_rbDatum2, m_spColumnX, m_spColumnY, m_spColumnZ,
        m_edtOutputFolder, m_edtSuffix, m_cmbMode };
    for (QWidget *control : controls)
        control->setEnabled(enabled);
}

// Returns the errors of all files together, 0 for an empty list, or -1 for a cancelled run
// whatever errors came before.
int DiaConvertFiles::convertAll()
{
    m_writeFailures.clear();
    if (m_lstFiles->count() == 0)
        return 0;
    setControlsEnabled(false);
    const bool fromFirst = m_rbDatum1->isChecked();
    // The radio button sets the direction: with the second system chosen, points go from m_crs2 to
    // m_crs1.
    const Math::CRSDef &source = fromFirst ? m_crs1 : m_crs2;
    const Math::CRSDef &target = fromFirst ? m_crs2 : m_crs1;
    // Decides the number of decimals and the order of the two coordinates in convertAsciiFile().
    m_targetGeographic = GDALWrapper::isGeographicProj4(GDALWrapper::crsProj4Text(target));
    m_keepHeights = m_cmbMode->currentData().toBool();
    GDALWrapper::GeoTransform transform(source, target, 1);

    m_progressBar->show();
    // A new object for each run, so that an earlier cancel does not carry over.
    m_progress = std::make_unique<AppUtil::ProgressEmitter>(m_progressBar);

    QStringList inputs;
    for (int i = 0; i < m_lstFiles->count(); ++i)
        inputs.append(Util::joinPath(m_lastFolder, m_lstFiles->item(i)->text()));
    m_fileCount = int(inputs.size());
    ProgressState state(0, m_fileCount);
    int errors = 0;
    for (const QString &input : inputs) {
        if (QFileInfo(input).suffix().toUpper().contains(QLatin1String("TVLRES")))
            errors += convertResultFile(input, transform, state);
        else
            errors += convertAsciiFile(input, transform, state);
        if (m_progress->isCancelled())
            break;
        // Held at the last index, so that the base of the percentage stays below 100: for four
        // files it goes 0, 1, 2, 3 and stays at 3.
        state.first = std::min(state.first + 1, m_fileCount - 1);
    }
    setControlsEnabled(true);
    return m_progress->isCancelled() ? -1 : errors;
}

// The text of the suffix field goes between name and extension, and only the last extension is cut
// off: survey.day1.xyz with CONVERTED_ becomes survey.day1CONVERTED_.xyz.
QString DiaConvertFiles::outputPath(const QString &input, const QString &extension) const
{
    const QFileInfo info(input);
    QString folder = QDir::fromNativeSeparators(m_edtOutputFolder->text());
    if (folder.isEmpty())
        folder = info.absolutePath();
    return folder + QLatin1Char('/') + info.completeBaseName() + m_edtSuffix->text()
        + QLatin1Char('.') + extension;
}

// Returns 1, so that a caller can return it or add it as one error; the reason goes to the list
// that accept() shows.
int DiaConvertFiles::writeFailed(const QString &output, const QString &reason)
{
    m_writeFailures.append(QDir::toNativeSeparators(output) + QStringLiteral(": ") + reason);
    return 1;
}

// Ends both converters by committing the output. A failed commit counts as one error more than
// those found in the points.
int DiaConvertFiles::finishOutput(Util::FileReplacement &output, int errors)
{
    QString reason;
    if (!output.commit(&reason))
        return errors + writeFailed(output.fileName(), reason);
    return errors;
}

// x and y are written back even when the transform fails, so a caller must not use them after
// false. In 2D mode z goes into the transform but keeps its input value.
bool DiaConvertFiles::transformPoint(
    GDALWrapper::GeoTransform &transform, double &x, double &y, double &z) const
{
    Math::Point3D point(x, y, z);
    const bool ok = transform.transform(point);
    x = point.x;
    y = point.y;
    if (!m_keepHeights)
        z = point.z;
    return ok;
}

// Works on copies, so that a position that cannot be transformed keeps all three of its old
// values.
bool DiaConvertFiles::transformInPlace(
    GDALWrapper::GeoTransform &transform, double &x, double &y, double &z) const
{
    double tx = x;
    double ty = y;
    double tz = z;
    if (!transformPoint(transform, tx, ty, tz))
        return false;
    x = tx;
    y = ty;
    z = tz;
    return true;
}

// Gives the share of the whole run: the second of four files at 50 percent is (1 * 100 + 50) / 4 =
// 37. The callers stop when it returns true.
bool DiaConvertFiles::reportProgress(const ProgressState &state, int filePercent)
{
    return m_progress->setProgress((state.first * 100 + filePercent) / std::max(1, state.second));
}

// Converts a text file line by line and returns the number of errors. Empty lines are left out
// without an error, and a line with too few columns is left out and counted.
int DiaConvertFiles::convertAsciiFile(
    const QString &input, GDALWrapper::GeoTransform &transform, const ProgressState &state)
{
    const int columnX = m_spColumnX->value() - 1;
    const int columnY = m_spColumnY->value() - 1;
    const int columnZ = m_spColumnZ->value() - 1;
    // Ten decimals of a degree are about 0.01 mm on the ground; three decimals of a metre are
    // millimetres.
    const int decimals = m_targetGeographic ? 10 : 3;

    QFile in(input);
    if (!in.open(QIODevice::ReadOnly))
        return 1;
    const QString suffix = QFileInfo(input).suffix();
    const QString output = outputPath(input, suffix.isEmpty() ? QStringLiteral("txt") : suffix);
    // An empty suffix into the input's own folder would overwrite the input.
    if (Util::samePath(QFileInfo(output).absoluteFilePath(), QFileInfo(input).absoluteFilePath()))
        return 1;
    // An output of that name from before stays until the new one is whole.
    Util::FileReplacement out(output);
    if (!out.open())
        return writeFailed(output, out.errorString());

    // Divisor of the percentage below, so it is kept above zero.
    const qint64 size = std::max<qint64>(1, in.size());
    TextFileLines stream(in);
    int errors = 0;
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        if (!line.isEmpty()) {
            QChar delimiter;
            QStringList fields = splitPointLine(line, delimiter);
            // The indexes count from 0: a column box at 3 needs at least three fields.
            if (columnX >= fields.size() || columnY >= fields.size() || columnZ >= fields.size()) {
                ++errors;
            } else if (double x = 0.0, y = 0.0, z = 0.0; !fieldValue(fields.at(columnX), x)
                       || !fieldValue(fields.at(columnY), y) || !fieldValue(fields.at(columnZ), z)) {
                // No point (a header, a note): kept as it reads, never converted as (0, 0, 0).
                QString text = line;
                text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
                // Output lines are Latin-1 and end with CR LF, whatever the encoding and line ends
                // of the input.
                out.write((text + QLatin1String("\r\n")).toLatin1());
            } else {
                if (!transformPoint(transform, x, y, z)) {
                    // transformPoint() may have changed x and y, so all three are replaced.
                    x = y = z = FailedValue;
                    ++errors;
                }
                // A geographic target is written with y ahead of x: x 5.1 and y 52.3 come out as
                // 52.3, then 5.1. Other targets keep x first.
                const double first = m_targetGeographic ? y : x;
                const double second = m_targetGeographic ? x : y;
                const QString firstText = QString::number(first, 'f', decimals);
                const QString secondText = QString::number(second, 'f', decimals);
                const QString heightText = QString::number(z, 'f', 3);
                QString outLine;
                if (m_cbReplace->isChecked()) {
                    fields[columnX] = firstText;
                    fields[columnY] = secondText;
                    fields[columnZ] = heightText;
                    // Joined with the one delimiter found in the split, so runs of blanks or tabs
                    // shrink to a single one.
                    outLine = fields.join(delimiter);
                } else {
                    // The line stays as it was read and three fields follow it: "1,2,3" becomes
                    // "1,2,3," and the new coordinates and height.
                    outLine = line;
                    outLine.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
                    outLine += delimiter + firstText + delimiter + secondText + delimiter
                        + heightText;
                }
                outLine += QLatin1String("\r\n");
                out.write(outLine.toLatin1());
            }
        }
        // Called for skipped lines too, so that a cancel takes effect at any line.
        if (reportProgress(state, int(stream.bytesTaken() * 100.0 / double(size))))
            break;
    }
    return finishOutput(out, errors);
}

// Copies the whole file first, then reads the pings from the input and writes each converted one
// over its own place in the copy. What is not a ping therefore stays byte for byte as it was.
int DiaConvertFiles::convertResultFile(
    const QString &input, GDALWrapper::GeoTransform &transform, const ProgressState &state)
{
    const QString output = outputPath(input, QStringLiteral("tvlres"));
    // The input is still being read while the copy is written, so the two must not be the same
    // file.
    if (Util::samePath(QFileInfo(output).absoluteFilePath(), QFileInfo(input).absoluteFilePath()))
        return 1;
    QFile in(input);
    if (!in.open(QIODevice::ReadOnly))
        return writeFailed(output, in.errorString());
    // The copy is made beside the output; one from before stays until the new one is whole.
    Util::FileReplacement copy(output);
    if (!copy.open())
        return writeFailed(output, copy.errorString());
    while (!in.atEnd()) {
        const QByteArray block = in.read(1 << 20);
        // The input was not at its end, so an empty block means a read error; without this exit
        // the loop could go on for ever.
        if (block.isEmpty())
            return writeFailed(output, in.errorString());
        copy.write(block);
    }
    in.close();
    Decode::ResultFileReader reader(Decode::FileType::TvlResult, true);
    if (!reader.open(input))
        return writeFailed(output, QStringLiteral("The input cannot be read as a result file"));

    Decode::CodecTvlResult codec;
    int errors = 0;
    Data::PingResult ping;
    while (reader.readNextPing(ping)) {
        // The ping's own position and each of its beams are converted one by one. Each failure
        // counts as one error and leaves that position at its old values.
        if (!transformInPlace(transform, ping.tdEasting, ping.tdNorthing, ping.tdHeight))
            ++errors;
        for (Data::PingBeam &beam : ping.beams)
            if (!transformInPlace(transform, beam.easting, beam.northing, beam.height))
                ++errors;
        QByteArray bytes;
        // Rejected beams are encoded as well, so that they are not lost from the rewritten record.
        codec.encodePing(
            bytes, ping, Decode::ICodec::AcceptedBeams | Decode::ICodec::RejectedBeams);
        // Only a record of the same length may be written over the old one: a longer one would run
        // into the next record, and a shorter one would leave old bytes behind it. Otherwise the
        // copied record stays with its old coordinates and counts as an error.
        if (bytes.size() == ping.recordLength && copy.seek(ping.recordPosition))
            copy.write(bytes);
        else
            ++errors;
        if (reportProgress(state, reader.progressPercent()))
            return finishOutput(copy, errors);
    }
    return finishOutput(copy, errors);
}

} // namespace Tvl::TvlGeo
