#include "clock/clockstrip.h"

#include "alarm/alarmdialog.h"
#include "clock/screenplacement.h"
#include "language/language.h"
#include "platform/clock.h"
#include "platform/windowsystem.h"
#include "settings/settingskeys.h"
#include "settings/settingsstore.h"
#include "time/secondticker.h"
#include "time/timetext.h"
#include "ui/controltable.h"
#include "ui/fonts.h"
#include "ui/timelabel.h"
#include "ui/titledrag.h"
#include "ui/windowtable.h"

#include <QGuiApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <malloc.h>

namespace {

QList<ScreenArea> screenAreas()
{
    QList<ScreenArea> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas.append({screen->geometry(), screen->availableGeometry()});
    return areas;
}

} // namespace

// The face is painted by paintEvent(); Label1 is sized to the time it shows.
const QList<ControlRow> &ClockStrip::design()
{
    static const QList<ControlRow> table = {
        {.kind = ControlRow::Kind::Window,
         .rect = {StartPosition, ClientSize},
         .picture = ":/clockface.png",
         .icon = ":/icons/zirvel-32.png"},
        {.kind = ControlRow::Kind::TimeText,
         .name = "Label1",
         .rect = {11, 1, 0, 0},
         .color = QColor(0, 0, 192),
         .font = Fonts::song(12)},
    };
    return table;
}

ClockStrip::ClockStrip(WindowTable &table)
    : ManagedWindow(table,
                    Qt::Window | Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint),
      m_face(windowRow(design()).picture)
{
    // The strip is rarely the active window, yet its date tooltip must show.
    setAttribute(Qt::WA_AlwaysShowToolTips);

    Label1 = control<TimeLabel>(buildControls(this, design()), QStringLiteral("Label1"));
    Label1->setMouseTracking(true);
    Label1->installEventFilter(this);

    m_drag = new TitleDrag(this, *services().windows);
    m_ticker = new SecondTicker(*services().clock, this);
    connect(m_ticker, &SecondTicker::secondPassed, this, &ClockStrip::onSecond);

    // A monitor unplugged, added or rearranged may leave the strip where no
    // screen shows it.
    for (QScreen *screen : QGuiApplication::screens())
        watchScreen(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
        watchScreen(screen);
        screensChanged();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &ClockStrip::screensChanged);

    m_pixels = windowPixelsForPlatform();
}

void ClockStrip::watchScreen(QScreen *screen)
{
    connect(screen, &QScreen::geometryChanged, this, &ClockStrip::screensChanged,
            Qt::UniqueConnection);
    connect(screen, &QScreen::availableGeometryChanged, this, &ClockStrip::screensChanged,
            Qt::UniqueConnection);
}

void ClockStrip::screensChanged()
{
    // One look once the change is over: a layout change arrives as several
    // notices, and Qt finishes its own part after them.
    if (m_screensChangePending)
        return;
    m_screensChangePending = true;
    QTimer::singleShot(0, this, [this] {
        m_screensChangePending = false;
        keepInView();
    });
}

void ClockStrip::keepInView()
{
    IWindowSystem &windows = *services().windows;
    const QPoint place = keepOnScreens(QRect(windows.position(this), size()), screenAreas());
    if (place != windows.position(this))
        windows.move(this, place);
}

ClockStrip::~ClockStrip()
{
    delete m_drag;
}

void ClockStrip::load()
{
    // The start position, unless no screen shows the strip there.
    move(keepOnScreens(QRect(StartPosition, ClientSize), screenAreas()));
    services().windows->setPlacedByProgram(this, IWindowSystem::Keyboard::Never);
    show();
    services().windows->setTopmost(this, true);

    const QTime now = services().clock->now().time();
    Label1->setText(TimeText::clockText(now));
    Label1->adjustSize();
    TimeText::clockChars(now, m_shown);
    m_ticker->start();
}

void ClockStrip::unloading()
{
    m_ticker->stop();
    forgetCells();
    if (!isMinimized()) {
        const QPoint place = services().windows->position(this);
        store().save({{Keys::MainLeft, QString::number(float(place.x() * 15))},
                      {Keys::MainTop, QString::number(float(place.y() * 15))}});
    }
}

void ClockStrip::onSecond(const QDateTime &now)
{
    // Timer1: the display. Only the digits that changed are drawn, at once:
    // by the X server where it can, else repainted through Qt; the label
    // sizes itself when its width changes.
    char text[TextLength];
    TimeText::clockChars(now.time(), text);
    if (!showByServer(text))
        Label1->setText(TimeText::clockText(now.time()));
    std::copy_n(text, TextLength, m_shown);
    // TimerTiemr: what is due, for whoever follows the strip's seconds.
    emit secondShown(now);
}

// Drawing the seconds by the X server. Once (again when the ratio, the
// native window, the font, the colour or the label's place changes), every
// character the time can show is painted at each of its places exactly as Qt
// paints the strip (the window's background and face, then the character as
// Label1 draws it), and the pictures go to an X pixmap (see TextCells: where
// neighbours' anti-aliasing meets, a pixel column is pictured for each pair).
// Each second then costs a copy from that pixmap onto the window for each
// changed run of columns, and one flush: no painting, no backing-store
// upload, no allocation.
//
// Qt still owns the window, and its backing store still holds the text the
// last Qt paint left; an expose makes Qt copy that store onto the window
// without repainting. So Label1's text is kept current without a paint
// (TimeLabel::takeShownText), and every expose of the window, once the server
// has drawn, first marks Label1 for repainting: Qt then repaints it from its
// current text before it flushes, and the store shows what the server drew.
// Any other Qt flush of the label's pixels follows a repaint of them, which
// paints the current text too. Keeping the store in step each second instead
// would cost a paint into it every second, which is what this path saves.
bool ClockStrip::showByServer(const char *text)
{
    if (!m_pixels || !cellsReady())
        return false;
    IWindowPixels::Copy copies[TextCells::MaxCopies];
    const int count = m_cells->copies(m_shown, text, copies);
    if (count < 0 || !Label1->takeShownText(QLatin1StringView(text, TextLength)))
        return false;
    if (count > 0) {
        m_pixels->copy(copies, count);
        m_serverDrew = true;
    }
    return true;
}

bool ClockStrip::cellsReady()
{
    QWindow *handle = windowHandle();
    if (!handle || !isVisible())
        return false;
    const qreal ratio = devicePixelRatioF();
    const WId window = handle->winId();
    if (m_cellsTried && ratio == m_cellsRatio && window == m_cellsWindow)
        return m_cells.has_value();
    forgetCells();
    if (m_storeFormat == QImage::Format_Invalid)
        return false; // not painted yet: the next second tries again
    m_cells = buildCells(ratio);
    if (m_cells && !m_pixels->upload(this, m_cells->picture()))
        m_cells.reset();
    if (m_cells) {
        m_cells->dropPicture(); // the server keeps it
        // What starting up and drawing the cells allocated and freed would
        // stay in the heap, dirty, for the whole run: given back, within the
        // tick, so it costs no wake-up of its own.
        malloc_trim(0);
    }
    m_cellsTried = true;
    m_cellsRatio = ratio;
    m_cellsWindow = window;
    return m_cells.has_value();
}

std::optional<TextCells> ClockStrip::buildCells(qreal ratio)
{
    // At a fractional ratio a repaint's clip cuts through pixels: Qt paints.
    if (ratio != std::round(ratio) || Label1->text().size() != TextLength)
        return std::nullopt;
    TextCells::Look look;
    look.pixels = size() * ratio;
    look.ratio = ratio;
    look.format = m_storeFormat;
    // Digits where the time has digits: each place's characters are of one
    // width, or a character would move those after it.
    for (const char shown : m_shown) {
        const QByteArray alphabet(shown == ':' ? ":" : "0123456789");
        for (const char c : alphabet) {
            if (Label1->advance(QLatin1Char(c)) != Label1->advance(QLatin1Char(alphabet[0])))
                return std::nullopt;
        }
        look.alphabets.append(alphabet);
    }
    look.paintBackground = [this](QPainter &p) {
        m_renderingCells = true;
        render(&p, QPoint(), QRegion(), DrawWindowBackground);
        m_renderingCells = false;
    };
    look.paintCharacter = [this](QPainter &p, int position, char c) {
        p.translate(Label1->pos());
        p.setClipRect(Label1->rect());
        Label1->paintCharacter(p, position, QLatin1Char(c));
    };
    return TextCells::build(look);
}

void ClockStrip::forgetCells()
{
    m_cells.reset();
    m_cellsTried = false;
    if (m_pixels)
        m_pixels->release();
}

void ClockStrip::useWindowPixels(std::unique_ptr<IWindowPixels> pixels)
{
    forgetCells();
    m_pixels = std::move(pixels);
    // Whatever the server drew, Qt's backing store gets it too.
    Label1->update();
}

void ClockStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(QPoint(0, 0), m_face.pixmap(devicePixelRatioF()));
    // The pixel format of Qt's backing store, for the X server's cells.
    if (const QPaintDevice *device = redirected(nullptr);
        !m_renderingCells && device && device->devType() == QInternal::Image)
        m_storeFormat = static_cast<const QImage *>(device)->format();
}

void ClockStrip::mousePressEvent(QMouseEvent *event)
{
    m_drag->press(event);
}

void ClockStrip::mouseMoveEvent(QMouseEvent *event)
{
    m_drag->move(event);
}

void ClockStrip::mouseReleaseEvent(QMouseEvent *event)
{
    m_drag->release(event);
    if (event->button() == Qt::RightButton && table().popupClockMenu)
        table().popupClockMenu(event->globalPosition().toPoint());
}

void ClockStrip::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        unload();
}

bool ClockStrip::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        onActivated();
        break;
    case QEvent::Show:
    case QEvent::WinIdChange:
        // The native window's exposes, seen before Qt flushes for them.
        if (QWindow *handle = windowHandle())
            handle->installEventFilter(this);
        break;
    case QEvent::ScreenChangeInternal:
    case QEvent::Resize:
        forgetCells();
        break;
    default:
        break;
    }
    return ManagedWindow::event(event);
}

void ClockStrip::onActivated()
{
    // The alarm dialog is loaded, hidden, whenever the clock becomes active.
    if (!table().isLoaded<AlarmDialog>())
        table().window<AlarmDialog>();
}

QString ClockStrip::tooltipText(const QDateTime &now) const
{
    // The program's language, also while a command from a terminal of another
    // language is being answered.
    const Language::Scope programLanguage(Language::program());
    if (const QString language = Language::program(); language != m_wordsLanguage) {
        m_words = translatedLunarWords([](const char *context, const char *source) {
            return Language::translate(context, source).toStdString();
        });
        m_wordsLanguage = language;
        m_lunarDate = QDate();
    }
    const QDate d = now.date();
    if (d != m_lunarDate) {
        m_lunarTexts = lunarTooltipTexts(d.year(), d.month(), d.day(), m_words);
        m_lunarDate = d;
    }
    // "ddd" from the C locale: the English abbreviations the weekday names are keyed by,
    // whatever the user's locale, so the weekday is named in the program's language.
    const QString abbreviation = QLocale::c().toString(d, QStringLiteral("ddd"));
    return QString::fromStdString(::dateTooltip(abbreviation.toStdString(), d.year(), d.month(),
                                                d.day(), m_lunarTexts, m_words));
}

void ClockStrip::updateDateTooltip()
{
    // Only the label carries a tooltip: the end caps show none.
    Label1->setToolTip(tooltipText(services().clock->now()));
}

bool ClockStrip::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle() && m_serverDrew)
        Label1->update(); // see showByServer()
    if (watched == Label1) {
        switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::PaletteChange:
        case QEvent::Move:
        case QEvent::Resize:
            forgetCells(); // other pictures, or other places
            break;
        case QEvent::MouseMove:
            updateDateTooltip(); // the Gregorian part is fresh on every move
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return true; // the time label only shows the tooltip
        default:
            break;
        }
    }
    return ManagedWindow::eventFilter(watched, event);
}
