#include "widgets/coordinates/CoordinateLineEdit.h"

#include "util/CoordinateText.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLocale>
#include <QMenu>
#include <QRegExpValidator>

#include <memory>

namespace Tvl::Widgets {

namespace {

constexpr int plainNumber = 4;

QIcon formatIcon(int format)
{
    switch (format) {
    case 1:
        return QIcon(QStringLiteral(":/images/D.png"));
    case 2:
        return QIcon(QStringLiteral(":/images/M.png"));
    case 3:
        return QIcon(QStringLiteral(":/images/S.png"));
    default:
        return QIcon();
    }
}

QString validatorPattern(int format, QChar d)
{
    const QString point = d == QLatin1Char('.') ? QStringLiteral("\\.") : QString(d);
    if (format == 1 || format == plainNumber)
        return QStringLiteral("[-+]?[0-9]*") + QLatin1Char('\\') + d + QStringLiteral("?[0-9]+");
    QString pattern = QStringLiteral("[0-9,'S','W',' ', 'E','N','s','w','e','n','''");
    if (format == 3)
        pattern += QStringLiteral(",'\"'");
    pattern += QStringLiteral(",'") + point + QStringLiteral("'");
    pattern += QStringLiteral(",'") + QChar(0x00B0) + QStringLiteral("']*");
    return pattern;
}

} // namespace

CoordinateLineEdit::CoordinateLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    build();
}

CoordinateLineEdit::CoordinateLineEdit(int format, int groupId, QWidget *parent)
    : QLineEdit(parent)
{
    build();
    m_groupId = groupId;
    installFormat(format);
    setAngle(0.0, true);
}

CoordinateLineEdit::~CoordinateLineEdit() = default;

void CoordinateLineEdit::build()
{
    m_decimalPoint = QLocale().decimalPoint();
    m_baseColor = palette().color(QPalette::Base);

    m_formatAction = new QAction(QString(), this);
    addAction(m_formatAction, QLineEdit::TrailingPosition);
    connect(m_formatAction, &QAction::triggered, this, &CoordinateLineEdit::openFormatMenu);
    connect(this, &QLineEdit::returnPressed, this, [this] { reformat(m_format, m_format); });

    m_formatMenu = new QMenu(this);
    const QString texts[3]
        = { tr("Degrees"), tr("Degrees/Minutes"), tr("Degrees/Minutes/Seconds") };
    for (int i = 0; i < 3; ++i) {
        QAction *entry = m_formatMenu->addAction(texts[i]);
        entry->setCheckable(true);
        m_formatEntries[i] = entry;
        connect(entry, &QAction::triggered, this, [this, i] {
            setFormat(i + 1, true, true);
            checkFormatEntry();
        });
    }
    installFormat(1);
    setAngle(0.0, true);
}

void CoordinateLineEdit::installFormat(int format)
{
    m_format = format;
    m_formatAction->setIcon(formatIcon(format));
    auto *validator = new QRegExpValidator(
        QRegExp(validatorPattern(format, m_decimalPoint), Qt::CaseSensitive, QRegExp::RegExp),
        this);
    setValidator(validator);
    delete m_validator;
    m_validator = validator;
}

void CoordinateLineEdit::checkFormatEntry()
{
    for (int i = 0; i < 3; ++i)
        m_formatEntries[i]->setChecked(i + 1 == m_format);
}

void CoordinateLineEdit::setMarked(bool marked)
{
    m_marked = marked;
    QPalette p = palette();
    p.setBrush(QPalette::All, QPalette::Base, marked ? QColor(255, 0, 0, 80) : m_baseColor);
    setPalette(p);
}

void CoordinateLineEdit::setAngle(double degrees, bool isLatitude)
{
    if (m_format == plainNumber)
        m_format = 1;
    m_valueKind = isLatitude ? Latitude : Longitude;
    m_unit.clear();
    installFormat(m_format);
    setText(Util::latLonText(degrees, m_format, isLatitude, m_decimalPoint));
    setMarked(false);
}

void CoordinateLineEdit::setValue(double value, const QString &unit)
{
    m_valueKind = PlainValue;
    m_unit = unit;
    installFormat(plainNumber);
    setText(Util::latLonText(value, plainNumber, false, m_decimalPoint, m_unit));
    setMarked(false);
}

double CoordinateLineEdit::value() const
{
    return Util::parseNumber(text(), m_format, m_decimalPoint);
}

void CoordinateLineEdit::resetValue()
{
    setText(Util::latLonText(0.0, m_format, m_valueKind == Latitude, m_decimalPoint, m_unit));
    setMarked(true);
}

void CoordinateLineEdit::reformat(int fromFormat, int toFormat)
{
    const double number = Util::parseNumber(text(), fromFormat, m_decimalPoint);
    setText(Util::latLonText(number, toFormat, m_valueKind == Latitude, m_decimalPoint, m_unit));
    setMarked(false);
}

void CoordinateLineEdit::setFormat(int format, bool convert, bool propagate)
{
    const int old = m_format;
    installFormat(format);
    if (propagate)
        propagateFormat(format);
    if (convert)
        reformat(old, format);
}

void CoordinateLineEdit::propagateFormat(int format)
{
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    for (CoordinateLineEdit *other : parent->findChildren<CoordinateLineEdit *>()) {
        if (other != this && other->m_groupId == m_groupId && other->m_format != plainNumber)
            other->setFormat(format, true, false);
    }
}

void CoordinateLineEdit::openFormatMenu()
{
    if (m_format == plainNumber)
        return;
    checkFormatEntry();
    const QPoint at(width() - m_formatMenu->sizeHint().width(), height());
    m_formatMenu->exec(mapToGlobal(at));
}

void CoordinateLineEdit::focusOutEvent(QFocusEvent *event)
{
    reformat(m_format, m_format);
    QLineEdit::focusOutEvent(event);
}

void CoordinateLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (m_format != plainNumber) {
        checkFormatEntry();
        menu->addSeparator();
        for (QAction *entry : m_formatEntries)
            menu->addAction(entry);
    }
    menu->exec(event->globalPos());
}

} // namespace Tvl::Widgets
