#include "util/widgets/ScreenFit.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QMainWindow>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStringList>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <QWizard>

#include <algorithm>
#include <functional>
#include <vector>

namespace Tvl::Util {

namespace {

// One axis: the outer extent shrinks to the room, then its start moves inside it.
void fitSpan(int &start, int &length, int before, int after, int roomStart, int room, int least)
{
    length = std::max(least, std::min(length, room - before - after));
    const int outer = before + length + after;
    int outerStart = start - before;
    if (outer >= room)
        outerStart = roomStart;
    else
        outerStart = std::clamp(outerStart, roomStart, roomStart + room - outer);
    start = outerStart + before;
}

QScreen *screenOf(const QWidget *window)
{
    if (QScreen *under = QGuiApplication::screenAt(window->geometry().center()))
        return under;
    if (QScreen *own = window->screen())
        return own;
    return QGuiApplication::primaryScreen();
}

QMargins frameOf(const QWidget *window)
{
    // Known once a window manager framed the window; before that the frame counts as none
    // (Qt reckons one of negative sides from the window alone then).
    if (const QWindow *handle = window->windowHandle()) {
        const QMargins frame = handle->frameMargins();
        return QMargins(std::max(0, frame.left()), std::max(0, frame.top()), std::max(0, frame.right()),
            std::max(0, frame.bottom()));
    }
    return QMargins();
}

// The largest n in [0, most] for which fits(n) holds, fits being true at 0 and false from some
// n on; the small values are tried first, so that no probe lays out more than twice the answer.
int largestFitting(int most, const std::function<bool(int)> &fits)
{
    int low = 0;
    int high = 1;
    while (high <= most && fits(high)) {
        low = high;
        high *= 2;
    }
    high = std::min(high, most + 1);
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle;
    }
    return low;
}

} // namespace

QRect fitRectInArea(
    const QRect &window, const QMargins &frame, const QRect &area, const QSize &minimum)
{
    int x = window.x();
    int y = window.y();
    int width = window.width();
    int height = window.height();
    fitSpan(x, width, frame.left(), frame.right(), area.x(), area.width(), minimum.width());
    fitSpan(y, height, frame.top(), frame.bottom(), area.y(), area.height(), minimum.height());
    return QRect(x, y, width, height);
}

FieldsScrollArea::FieldsScrollArea(QWidget *fields, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("fieldsScrollArea"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidget(fields);
    // Qt shows or hides a bar for a new range only after the next events, so the window's first
    // picture had a bar across fields that fit.
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &FieldsScrollArea::layOutBars);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &FieldsScrollArea::layOutBars);
}

QSize FieldsScrollArea::sizeHint() const
{
    const QWidget *fields = widget();
    if (!fields)
        return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    // A least size the fields were given counts like the one their layout asks for.
    const QSize least = fields->minimumSizeHint().expandedTo(fields->minimumSize());
    QSize whole = fields->sizeHint().expandedTo(least);
    // Wrapped labels take more lines at the width the fields get than their hint says.
    if (fields->hasHeightForWidth())
        whole.setHeight(std::max(whole.height(), fields->heightForWidth(whole.width())));
    return whole + QSize(frame + verticalScrollBar()->sizeHint().width(), frame);
}

QSize FieldsScrollArea::minimumSizeHint() const
{
    const QWidget *fields = widget();
    if (!fields)
        return QScrollArea::minimumSizeHint();
    const int frame = 2 * frameWidth();
    const QSize least = fields->minimumSizeHint().expandedTo(fields->minimumSize());
    // A screen narrower than the fields scrolls them sideways too.
    return QSize(std::min(least.width(), 20 * fontMetrics().averageCharWidth()) + frame
            + verticalScrollBar()->sizeHint().width(),
        std::min(least.height(), 5 * fontMetrics().lineSpacing()) + frame);
}

void FieldsScrollArea::layOutBars()
{
    if (m_layingOut)
        return;
    m_layingOut = true;
    // Lays the bars out for their ranges now.
    setHorizontalScrollBarPolicy(horizontalScrollBarPolicy());
    m_layingOut = false;
}

void FieldsScrollArea::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    layOutBars();
}

namespace {

// The holder's layout moved into a FieldsScrollArea that fills the holder; the button boxes
// directly in that layout stay below the area, in reach whatever the fields' height.
void scrollLayout(QWidget *holder, QLayout *layout)
{
    std::vector<QWidget *> buttons;
    for (int i = layout->count() - 1; i >= 0; --i) {
        if (auto *box = qobject_cast<QDialogButtonBox *>(layout->itemAt(i)->widget())) {
            delete layout->takeAt(i);
            buttons.insert(buttons.begin(), box);
        }
    }
    auto *fields = new QWidget;
    // Takes the layout and the widgets in it from the holder.
    fields->setLayout(layout);
    const QMargins margins = layout->contentsMargins();
    auto *outer = new QVBoxLayout(holder);
    outer->setContentsMargins(0, 0, 0, buttons.empty() ? 0 : margins.bottom());
    outer->addWidget(new FieldsScrollArea(fields), 1);
    for (QWidget *box : buttons) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(margins.left(), 0, margins.right(), 0);
        row->addWidget(box);
        outer->addLayout(row);
    }
    outer->activate();
}

// A wizard lays its pages out on a widget of its own, below its title and above its buttons:
// each page's fields scroll within the page, up and down only where the room's width holds
// them, as the wizard then widens for a wider page. False where every page scrolls already.
bool scrollPages(QWizard *wizard, int roomWidth)
{
    bool wrapped = false;
    // Every page lies where the shown one does.
    const QWidget *shown = wizard->currentPage();
    const int beside = shown ? wizard->width() - shown->width() : 0;
    for (const int id : wizard->pageIds()) {
        QWizardPage *page = wizard->page(id);
        if (!page || !page->layout()
            || page->findChild<FieldsScrollArea *>(QString(), Qt::FindDirectChildrenOnly))
            continue;
        scrollLayout(page, page->layout());
        auto *area = page->findChild<FieldsScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
        const QWidget *fields = area->widget();
        const int least = fields->minimumSizeHint().expandedTo(fields->minimumSize()).width()
            + area->verticalScrollBar()->sizeHint().width() + 2 * area->frameWidth();
        area->setMinimumWidth(std::max(0, std::min(least, roomWidth - beside)));
        wrapped = true;
    }
    if (wrapped) {
        // The wizard takes its least size from the page's layout only when it lays itself out
        // anew, which setting a picture does.
        wizard->setPixmap(QWizard::LogoPixmap, wizard->pixmap(QWizard::LogoPixmap));
    }
    return wrapped;
}

// The window's content in a scroll area, where it has one that can take it: a main window's
// central widget, a wizard's pages, a dialog's layout without the button boxes directly in it.
// False where the window has none or holds one already.
bool scrollContent(QWidget *window, int roomWidth)
{
    if (auto *wizard = qobject_cast<QWizard *>(window))
        return scrollPages(wizard, roomWidth);
    if (window->findChild<FieldsScrollArea *>())
        return false;
    if (auto *main = qobject_cast<QMainWindow *>(window)) {
        if (!main->centralWidget())
            return false;
        main->setCentralWidget(new FieldsScrollArea(main->takeCentralWidget()));
        return true;
    }
    QLayout *layout = window->layout();
    if (!qobject_cast<QDialog *>(window) || !layout)
        return false;
    scrollLayout(window, layout);
    return true;
}

} // namespace

void fitToScreen(QWidget *window)
{
    // Full-screen and maximised windows are the screen's size by the user's choice.
    if (!window || !window->isWindow()
        || (window->windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)))
        return;
    const QScreen *screen = screenOf(window);
    if (!screen)
        return;
    const QMargins frame = frameOf(window);
    // Not framed yet where a manager will frame it, the frame counts as a title bar and thin
    // borders: a window as large as the free area without them comes out larger than it with
    // them, which xfwm4 maximises as it places it, its frame past the area's bottom.
    QMargins assumed = frame;
    if (frame.isNull() && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        const int border = window->fontMetrics().height() / 2;
        assumed = QMargins(border, window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + window->fontMetrics().height(),
            border, border);
    }
    const QSize room = screen->availableGeometry().size().shrunkBy(assumed);
    if ((window->minimumWidth() > room.width() || window->minimumHeight() > room.height())
        && window->minimumSize() != window->maximumSize() && scrollContent(window, room.width())) {
        if (QLayout *layout = window->layout())
            layout->activate();
        // Fields that fitted the window's width keep it beside the area's bar where the screen
        // has room; a wider window (sized by hand, restored from an earlier opening) holds
        // them and the bar already. The area spans the window, or a wizard's page; it is laid
        // out once shown.
        const QWidget *holder = window;
        if (const auto *wizard = qobject_cast<QWizard *>(window); wizard && wizard->currentPage())
            holder = wizard->currentPage();
        if (const auto *area = holder->findChild<FieldsScrollArea *>(); area && area->widget()) {
            const QWidget *fields = area->widget();
            const int bar = area->verticalScrollBar()->sizeHint().width() + 2 * area->frameWidth();
            const int least = fields->minimumSizeHint().expandedTo(fields->minimumSize()).width() + bar;
            if (least > holder->width())
                window->resize(window->width() + std::min(least - holder->width(), bar), window->height());
        }
    }
    const QRect before = window->geometry();
    const QRect area = screen->availableGeometry();
    if (frame.isNull()) {
        // Not framed yet: the window's position is that of the frame a manager puts where the
        // window asks to be (and places a window that asks for no place itself).
        const QPoint inside(assumed.left(), assumed.top());
        const QRect fitted = fitRectInArea(
            QRect(before.topLeft() + inside, before.size()), assumed, area, window->minimumSize());
        if (fitted.size() != before.size())
            window->resize(fitted.size());
        if (fitted.topLeft() - inside != before.topLeft())
            window->move(fitted.topLeft() - inside);
        return;
    }
    const QRect fitted = fitRectInArea(before, frame, area, window->minimumSize());
    if (fitted == before)
        return;
    // The window itself goes where it lies inside its frame, by the frame the manager reports:
    // QWidget::move places the frame by the widget's own record of it, which just after the
    // framing can still be none, so that the title bar would end above the screen.
    window->setGeometry(fitted);
}

namespace {

// Fits its window again once the window manager framed it or changed its frame, and when the
// window grew past the screen's free area (a wizard's next page, a tab's content). A window the
// user only moved stays where it was put.
class FrameFit : public QObject
{
public:
    explicit FrameFit(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(QStringLiteral("tvlFrameFit"));
        window->installEventFilter(this);
        // While a manager frames a window, Qt reports passing places (the screen's corner for
        // one the manager places itself): a place counts once it stayed for a moment. Then a
        // frame the manager placed past the free area (icewm keeps only the window's content
        // on it) is fitted, and a title bar above the area, out of the mouse's reach, at any
        // time; a manager that holds the window there itself (icewm one taller than the area)
        // is not fought for ever.
        m_still.setSingleShot(true);
        m_still.setInterval(100);
        connect(&m_still, &QTimer::timeout, this, [this] {
            const bool placed = m_placing;
            m_placing = false;
            if (!m_window->isVisible() || !placeKnown())
                return;
            if (placed && !outerFits()) {
                fitNow();
            } else if (titleAbove() && !m_raised) {
                m_raised = true;
                fitNow();
            }
        });
    }

    // Shown anew: the manager places the window once more.
    void showing() { m_placing = true; }

    void fitNow()
    {
        m_pending = false;
        // A manager that frames a window where it asked to be moves it not at all: the frame
        // is known once the window is exposed.
        if (QWindow *handle = m_window->windowHandle(); handle && handle != m_handle) {
            m_handle = handle;
            handle->installEventFilter(this);
        }
        fitToScreen(m_window);
        m_frame = frameOf(m_window);
        m_size = m_window->size();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        const bool moved = watched == m_window && (type == QEvent::Move || type == QEvent::Resize);
        const bool exposed = watched == m_handle && type == QEvent::Expose;
        if (watched == m_window && type == QEvent::WindowStateChange) {
            const auto *change = static_cast<QWindowStateChangeEvent *>(event);
            const Qt::WindowStates full = Qt::WindowMaximized | Qt::WindowFullScreen;
            m_restoring = (change->oldState() & full) && !(m_window->windowState() & full);
        }
        if ((moved || exposed) && m_window->isVisible() && placeKnown() && (m_placing || titleAbove()))
            m_still.start();
        if ((moved || exposed) && m_window->isVisible() && !m_pending && needsFit()) {
            // After the event, so that the window's geometry is the one it reports.
            m_pending = true;
            QMetaObject::invokeMethod(this, [this] { fitNow(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool needsFit()
    {
        const QMargins frame = frameOf(m_window);
        const QScreen *screen = screenOf(m_window);
        if (!screen)
            return false;
        const QRect area = screen->availableGeometry();
        const QRect outer = m_window->geometry().marginsAdded(frame);
        // A window that asked for no place is placed by the manager, on the free area where it
        // fits: while it frames it, Qt reports passing places (the screen's corner) that are no
        // reason to move it.
        const bool placedByManager = !m_window->testAttribute(Qt::WA_Moved);
        const bool fits = outer.width() <= area.width() && outer.height() <= area.height();
        // A window shown normal again after it filled the screen takes back its frame and its
        // size from the manager, in steps: fitted between them, it would keep the full size.
        const bool restoring = m_restoring;
        if (m_restoring && (frame != m_frame || m_window->size() != m_size))
            m_restoring = false;
        if (frame != m_frame) {
            m_raised = false;
            if (restoring || (placedByManager && fits)) {
                m_frame = frame;
                return false;
            }
            return true;
        }
        // A window that only got smaller stays where the user put it, on the screen or not.
        const QSize size = m_window->size();
        const bool grew = size.width() > m_size.width() || size.height() > m_size.height();
        m_size = size;
        if (!grew)
            return false;
        m_raised = false;
        return !area.contains(outer);
    }

    // Framed and in its normal state: where the frame lies counts.
    bool placeKnown() const
    {
        return !frameOf(m_window).isNull() && screenOf(m_window)
            && !(m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
    }

    bool titleAbove() const
    {
        return m_window->geometry().top() - frameOf(m_window).top() < screenOf(m_window)->availableGeometry().top();
    }

    bool outerFits() const
    {
        return screenOf(m_window)->availableGeometry().contains(m_window->geometry().marginsAdded(frameOf(m_window)));
    }

    QWidget *m_window;
    QPointer<QWindow> m_handle;
    QTimer m_still;
    QMargins m_frame;
    QSize m_size;
    // Whether a title bar above the free area was fitted since the last framing or growth.
    bool m_raised = false;
    // Left the maximised or full-screen state, the manager not yet done with it.
    bool m_restoring = false;
    // Shown, the manager's place not yet stayed for a moment.
    bool m_placing = false;
    bool m_pending = false;
};

} // namespace

void keepFittedToScreen(QWidget *window)
{
    if (!window || !window->isWindow())
        return;
    // Without a meta-object of its own it is found by its name.
    auto *fit = dynamic_cast<FrameFit *>(
        window->findChild<QObject *>(QStringLiteral("tvlFrameFit"), Qt::FindDirectChildrenOnly));
    if (!fit)
        fit = new FrameFit(window);
    fit->showing();
    fit->fitNow();
}

void fitMessageToScreen(QMessageBox *box)
{
    if (!box || !box->detailedText().isEmpty() || box->textFormat() == Qt::RichText
        || (box->textFormat() == Qt::AutoText && Qt::mightBeRichText(box->text())))
        return;
    const QScreen *screen = screenOf(box);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Before a window manager framed it, the frame counts as a title bar.
    QMargins frame = frameOf(box);
    if (frame.isNull())
        frame.setTop(box->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * box->fontMetrics().height());
    const int room = area.height() - frame.top() - frame.bottom();
    const QString text = box->text();
    QStringList lines = text.split(QLatin1Char('\n'));
    // A box lays itself out each time its text is set once it is shown, which it is at its show
    // event: its height then is that of the whole text as the user would see it. Each line takes
    // one line at least, so a list longer than the screen is not laid out whole.
    if (int(lines.size()) * box->fontMetrics().lineSpacing() <= room) {
        box->setText(text);
        if (box->height() <= room)
            return;
    }
    // A box that asks ends its question with a question mark, perhaps with a note below it. That
    // question and what follows it go first, above the shortened list, so that the buttons
    // answer what the user reads.
    QString question;
    const QList<QAbstractButton *> buttons = box->buttons();
    if (std::any_of(buttons.begin(), buttons.end(), [box](QAbstractButton *button) {
            return box->buttonRole(button) == QMessageBox::NoRole
                || box->buttonRole(button) == QMessageBox::RejectRole;
        })) {
        for (int i = int(lines.size()) - 1; i >= 0 && int(lines.size()) - i <= 3; --i) {
            if (lines.at(i).trimmed().endsWith(QLatin1Char('?'))) {
                question = lines.mid(i).join(QLatin1Char('\n')).trimmed();
                lines = lines.mid(0, i);
                break;
            }
        }
    }
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.removeLast();
    const auto compose = [&](const QString &kept, const QString &note) {
        QStringList parts;
        if (!question.isEmpty())
            parts << question;
        parts << kept;
        if (!note.isEmpty())
            parts << note;
        return parts.join(QStringLiteral("\n\n"));
    };
    // The first count lines of the rest.
    const auto firstLines = [&](int count) {
        return compose(lines.mid(0, count).join(QLatin1Char('\n')),
            count >= lines.size() ? QString()
                                  : QCoreApplication::translate("ScreenFit",
                                        "... and %1 more lines: Show Details... lists them all.")
                                        .arg(lines.size() - count));
    };
    // The first line cut after a word within its first length characters.
    const auto firstCharacters = [&](int length) {
        QString kept = lines.value(0).left(length);
        if (const int wordEnd = int(kept.lastIndexOf(QLatin1Char(' '))); wordEnd > 0 && length < lines.value(0).size())
            kept = kept.left(wordEnd);
        return compose(kept + QStringLiteral(" ..."),
            QCoreApplication::translate("ScreenFit", "Show Details... shows the whole text."));
    };
    const auto fits = [box, room](const QString &shown) {
        box->setText(shown);
        return box->height() <= room;
    };
    // The box fits with its details open: they are the way to the rest.
    // Not laid out again with the whole text.
    box->setText(firstLines(0));
    box->setDetailedText(text);
    QAbstractButton *details = nullptr;
    for (QAbstractButton *button : box->buttons()) {
        if (!buttons.contains(button))
            details = button;
    }
    if (details)
        details->click();
    // Whole lines where one fits at least, else part of the first.
    const int count = largestFitting(int(lines.size()), [&](int n) { return fits(firstLines(n)); });
    if (count > 0) {
        box->setText(firstLines(count));
    } else {
        box->setText(firstCharacters(largestFitting(
            int(lines.value(0).size()) - 1, [&](int n) { return fits(firstCharacters(n)); })));
    }
    if (details)
        details->click();
}

} // namespace Tvl::Util
