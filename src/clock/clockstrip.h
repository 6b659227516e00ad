#pragma once

#include "lunar/lunartext.h"
#include "platform/textcells.h"
#include "platform/windowpixels.h"
#include "time/timetext.h"
#include "ui/controltable.h"
#include "ui/managedwindow.h"
#include "ui/picture.h"
#include "ui/timelabel.h"

#include <QDateTime>

#include <memory>
#include <optional>

class QScreen;
class SecondTicker;
class TitleDrag;

/// The clock strip: 86 × 19, frameless, always on top, no taskbar button,
/// placed at 638, 24 on every load (or, where no screen shows it there, on
/// the nearest screen), and brought back into view when the screens change. Its end caps drag it,
/// close it on a double-click and open its menu on a right click; over the time label only the
/// tooltip reacts.
class ClockStrip : public ManagedWindow {
    Q_OBJECT
public:
    /// The window's object name, by which scripts and tests find it.
    static constexpr const char *WindowName = "frmclockMain";

    static constexpr QPoint StartPosition{638, 24};
    static constexpr QSize ClientSize{86, 19};

    explicit ClockStrip(WindowTable &table);
    ~ClockStrip() override;

    /// The window and its controls.
    static const QList<ControlRow> &design();

    void load() override;

    /// The date tooltip for a moment: weekday, the Gregorian and the lunar
    /// date of `now`.
    QString tooltipText(const QDateTime &now) const;

    /// Where the X server draws each second's changed characters (see
    /// onSecond()); null, the strip paints them through Qt. The strip picks
    /// its own at construction: the X server's on X11, none elsewhere.
    void useWindowPixels(std::unique_ptr<IWindowPixels> pixels);

signals:
    /// Once per second while the window is loaded, after the digits show
    /// that second (TimerTiemr's timer): the scheduler follows it.
    void secondShown(const QDateTime &now);

protected:
    void unloading() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onSecond(const QDateTime &now);
    void onActivated();
    void updateDateTooltip();
    void watchScreen(QScreen *screen);
    void screensChanged();
    /// Moves the strip into the nearest screen's available area when no
    /// screen shows it whole.
    void keepInView();

    static constexpr int TextLength = TimeText::ClockTextLength; ///< "hh:mm:ss"
    /// Puts `text` on the screen by the X server's copies; false when the
    /// caller must paint it through Qt.
    bool showByServer(const char *text);
    /// Whether cells for the window as it is now are on the server, built
    /// and uploaded first when they are not.
    bool cellsReady();
    std::optional<TextCells> buildCells(qreal ratio);
    void forgetCells();

    TimeLabel *Label1 = nullptr;
    Picture m_face;
    SecondTicker *m_ticker = nullptr;
    TitleDrag *m_drag = nullptr;
    bool m_screensChangePending = false;
    std::unique_ptr<IWindowPixels> m_pixels;
    /// The cells on the server, for the ratio and native window below; when
    /// `m_cellsTried` and none, Qt paints until either changes.
    std::optional<TextCells> m_cells;
    bool m_cellsTried = false;
    qreal m_cellsRatio = 0;
    WId m_cellsWindow = 0;
    /// The pixel format Qt's backing store had at the last paint.
    QImage::Format m_storeFormat = QImage::Format_Invalid;
    bool m_renderingCells = false; ///< painting a cell, not the backing store
    /// The characters on the screen, as Label1's text.
    char m_shown[TextLength] = {};
    /// Whether the X server has drawn characters Qt's backing store lacks.
    bool m_serverDrew = false;
    /// The tooltip's words in `m_wordsLanguage`, built again when the language changes.
    mutable QString m_wordsLanguage;
    mutable LunarWords m_words;
    /// The lunar year and month-day texts of `m_lunarDate` in those words, computed again
    /// whenever the date changes (midnight, the clock set, a resume) or the words do; empty
    /// outside the lunar table.
    mutable QDate m_lunarDate;
    mutable LunarTooltipTexts m_lunarTexts;
};
