#include "project/widgets/wizard/AreaFilterControls.h"

#include "project/AddFilesSetup.h"

#include "util/FilePaths.h"
#include "util/NumberText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

AreaFilterControls::AreaFilterControls(QWidget *parent, QGridLayout *grid, int row)
{
    check = new QCheckBox(QObject::tr("Import only Points "), parent);
    check->setObjectName(QStringLiteral("cbAreaFilter"));
    insideOutside = new QComboBox(parent);
    insideOutside->setObjectName(QStringLiteral("cmbInsideOutside"));
    areaLabel = new QLabel(QObject::tr(" Selected Area:"), parent);
    area = new QComboBox(parent);
    area->setObjectName(QStringLiteral("cmbArea"));
    area->setMaxVisibleItems(25);
    auto *first = new QHBoxLayout;
    first->addWidget(check);
    first->addWidget(insideOutside);
    first->addWidget(areaLabel);
    grid->addLayout(first, row, 0);
    grid->addWidget(area, row, 1, 1, 2);
    insideOutside->addItem(QObject::tr("Inside"), 1);
    insideOutside->addItem(QObject::tr("Outside"), 2);
}

void AreaFilterControls::show(const AddFilesWizardData &data)
{
    const int side = insideOutside->findData(data.areaFilter);
    insideOutside->setCurrentIndex(side >= 0 ? side : 0);
    {
        const QSignalBlocker blocker(area);
        area->clear();
        for (const auto &entry : data.areas.entries())
            area->addItem(QIcon(QStringLiteral(":/images/StarEmpty.png")), entry.name, entry.id);
        const int index = area->findData(data.areaId);
        // An area that is gone selects the last one.
        area->setCurrentIndex(index >= 0 ? index : area->count() - 1);
    }
    check->setChecked(data.areaFilter != 0 && area->count() > 0);
}

void AreaFilterControls::updateEnabled()
{
    check->setEnabled(area->count() > 0);
    const bool on = check->isChecked() && check->isEnabled();
    insideOutside->setEnabled(on);
    areaLabel->setEnabled(on);
    area->setEnabled(on);
}

void AreaFilterControls::store(AddFilesWizardData &data) const
{
    data.areaFilter = 0;
    data.areaId = 0;
    if (!check->isChecked())
        return;
    data.areaFilter = insideOutside->currentData().toInt();
    data.areaId = area->currentData().toInt();
}

QString rawFileSummary(const QStringList &files)
{
    int count = 0;
    qint64 bytes = 0;
    for (const QString &file : files) {
        const QFileInfo raw(Tvl::Util::withExtension(file, QStringLiteral("tvlraw"), false));
        if (raw.isFile()) {
            ++count;
            bytes += raw.size();
        }
    }
    const QString part = count == files.size()
        ? QObject::tr("Found All ") + QString::number(count) + QObject::tr(" Tvl Raw files")
        : QObject::tr("Missing Raw Files, found ") + QString::number(count) + QObject::tr(" of ")
            + QString::number(files.size()) + QObject::tr(" files");
    return QStringLiteral("[") + part + QStringLiteral(", ") + Tvl::Util::byteSizeText(bytes) + QStringLiteral("]");
}
