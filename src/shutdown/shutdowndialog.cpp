/*
 * Runs the dialog that schedules an automatic shutdown. The time is either a time of day typed
 * into hour and minute boxes with spinners, once or daily, or a countdown of 0 to 180 minutes on a
 * slider. load() resets the dialog to time-of-day mode and fills it from the stored shutdown
 * settings. OK hands the choice to those settings as a daily time, a single moment or a cleared
 * time, then unloads. Leaving a time box checks it after the focus change has finished, and
 * m_refocusing marks the dialog's own focus moves so they do not start that check again.
 */
#include "shutdown/shutdowndialog.h"

#include "language/language.h"
#include "platform/clock.h"
#include "platform/messageboxes.h"
#include "platform/services.h"
#include "settings/featuresettings.h"
#include "ui/controltable.h"
#include "ui/timeboxes.h"
#include "ui/updown.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

using Field = TimeEntry::Field;
using Kind = ControlRow::Kind;

// In creation order: the frames first, so the option buttons lie on their top
// edges. Positions inside a frame are relative to the frame.
const QList<ControlRow> &ShutdownDialog::design()
{
    // clang-format off
    static const QList<ControlRow> table = {
        {.kind = Kind::Window,
         .rect = {195, 165, 484, 316},
         .caption = QT_TRANSLATE_NOOP("ShutdownDialog", "定时关机"),
         .picture = ":/skin-large.png",
         .icon = ":/dialog-icon.png",
         .context = "ShutdownDialog"},
        {.kind = Kind::Title, .name = "lblTitle", .rect = {80, 8, 313, 33}, .caption = QT_TRANSLATE_NOOP("ShutdownDialog", "定时关机设置")},
        {.kind = Kind::CloseMark, .name = "lblClose", .rect = {464, 7, 17, 17}},
        {.kind = Kind::Frame, .name = "Frame", .rect = {16, 48, 329, 137}, .tabIndex = 8},
        {.kind = Kind::BorderLabel, .name = "Label1", .container = "Frame", .rect = {16, 24, 297, 97}, .tabIndex = 9},
        {.kind = Kind::TextBox, .name = "txtHour", .container = "Frame", .rect = {48, 48, 41, 25}, .tabIndex = 11},
        {.kind = Kind::UpDown, .name = "UpDownHour", .container = "Frame", .rect = {88, 48, 18, 25}, .tabIndex = 12, .minimum = 0, .maximum = 23},
        {.kind = Kind::Label, .name = "Label5", .container = "Frame", .rect = {120, 56, 12, 12}, .caption = QT_TRANSLATE_NOOP("ShutdownDialog", "点"), .tabIndex = 16},
        {.kind = Kind::TextBox, .name = "txtMinute", .container = "Frame", .rect = {160, 48, 41, 25}, .tabIndex = 10},
        {.kind = Kind::UpDown, .name = "UpDownMinute", .container = "Frame", .rect = {200, 48, 18, 25}, .tabIndex = 13, .minimum = 0, .maximum = 59},
        {.kind = Kind::Label, .name = "Label4", .container = "Frame", .rect = {232, 56, 54, 12}, .caption = QT_TRANSLATE_NOOP("ShutdownDialog", "分将关机!"), .tabIndex = 14},
        {.kind = Kind::CheckBox, .name = "chkCloseTime", .container = "Frame", .rect = {48, 88, 169, 25}, .caption = QT_TRANSLATE_NOOP("ShutdownDialog", "每天这个时候关机"), .tabIndex = 17},
        {.kind = Kind::Frame, .name = "FrameLg", .rect = {16, 192, 449, 89}, .tabIndex = 0},
        {.kind = Kind::Slider, .name = "SliderLg", .container = "FrameLg", .rect = {8, 32, 425, 33}, .tabIndex = 1, .minimum = 0, .maximum = 180},
        {.kind = Kind::Label, .name = "lblPrompt", .container = "FrameLg", .rect = {176, 72, 72, 12}, .caption = QT_TRANSLATE_NOOP("ShutdownDialog", "单击“确定”"), .tabIndex = 6},
        {.kind = Kind::BorderLabel, .name = "lblDispTime", .container = "FrameLg", .rect = {264, 64, 41, 17}, .tabIndex = 7},
        {.kind = Kind::Label, .name = "Label3", .container = "FrameLg", .rect = {320, 72, 114, 12}, .caption = QT_TRANSLATE_NOOP("ShutdownDialog", "分钟后将关闭计算机!"), .tabIndex = 5},
        {.kind = Kind::OptionButton, .name = "OptInTime", .rect = {40, 48, 145, 17}, .caption = QT_TRANSLATE_NOOP("ShutdownDialog", "请输入要关机的时间："), .tabIndex = 15},
        {.kind = Kind::OptionButton, .name = "OptCountDownStart", .rect = {32, 192, 89, 25}, .caption = QT_TRANSLATE_NOOP("ShutdownDialog", "倒计时开始:"), .tabIndex = 4},
        {.kind = Kind::Button, .name = "cmdOk", .rect = {368, 64, 97, 25}, .caption = QT_TRANSLATE_NOOP("ShutdownDialog", "确定(&O)"), .tabIndex = 3},
        {.kind = Kind::Button, .name = "cmdCancel", .rect = {368, 96, 97, 25}, .caption = QT_TRANSLATE_NOOP("ShutdownDialog", "取消(&C)"), .tabIndex = 2},
        {.kind = Kind::Button, .name = "cmdHelp", .rect = {368, 136, 97, 25}, .caption = QT_TRANSLATE_NOOP("ShutdownDialog", "帮助(&H)"), .tabIndex = 18},
        {.kind = Kind::CheckBox, .name = "chkImedClose", .rect = {56, 288, 129, 17}, .caption = QT_TRANSLATE_NOOP("ShutdownDialog", "不提示直接关机"), .tabIndex = 19},
        {.kind = Kind::CheckBox, .name = "chkOpenClose", .rect = {240, 288, 129, 17}, .caption = QT_TRANSLATE_NOOP("ShutdownDialog", "开启定时关机"), .tabIndex = 20},
    };
    // clang-format on
    return table;
}

// Each control is fetched by the name its row has in design(), so a renamed row must be renamed
// here too.
ShutdownDialog::ShutdownDialog(WindowTable &table) : SkinnedDialog(table, design())
{
    OptInTime = control<QRadioButton>(QStringLiteral("OptInTime"));
    OptCountDownStart = control<QRadioButton>(QStringLiteral("OptCountDownStart"));
    txtHour = control<QLineEdit>(QStringLiteral("txtHour"));
    txtMinute = control<QLineEdit>(QStringLiteral("txtMinute"));
    UpDownHour = control<UpDown>(QStringLiteral("UpDownHour"));
    UpDownMinute = control<UpDown>(QStringLiteral("UpDownMinute"));
    chkCloseTime = control<QCheckBox>(QStringLiteral("chkCloseTime"));
    SliderLg = control<QSlider>(QStringLiteral("SliderLg"));
    lblPrompt = control<QLabel>(QStringLiteral("lblPrompt"));
    lblDispTime = control<QLabel>(QStringLiteral("lblDispTime"));
    cmdOk = control<QPushButton>(QStringLiteral("cmdOk"));
    cmdCancel = control<QPushButton>(QStringLiteral("cmdCancel"));
    cmdHelp = control<QPushButton>(QStringLiteral("cmdHelp"));
    chkImedClose = control<QCheckBox>(QStringLiteral("chkImedClose"));
    chkOpenClose = control<QCheckBox>(QStringLiteral("chkOpenClose"));

    // The slider counts minutes: an arrow key moves it by one, a page step by five.
    SliderLg->setSingleStep(1);
    SliderLg->setPageStep(5);

    connect(OptInTime, &QRadioButton::toggled, this, &ShutdownDialog::UpdateModeControls);
    m_time = new TimeBoxes(controls(), services(), this);
    // The number beside the slider follows each change of its value.
    connect(SliderLg, &QSlider::valueChanged, this,
            [this](int v) { lblDispTime->setText(QString::number(v)); });
    connect(cmdOk, &QPushButton::clicked, this, &ShutdownDialog::storeAndClose);
    connect(cmdCancel, &QPushButton::clicked, this, &ShutdownDialog::unload);
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        services().messages->showInformation(
            Language::translate("ShutdownDialog", " 您可以选取其中的任一种方法设置关机的时间!"),
            Language::translate("ShutdownDialog", "帮助"));
    });
    // The filter below sees these boxes' focus-out events, so it can check the text left behind.
    txtHour->installEventFilter(this);
    txtMinute->installEventFilter(this);
    // Loaded but hidden, it shows the schedule as it is stored when it
    // appears, whoever changed it meanwhile.
    connect(&features().shutdown, &ShutdownSettings::changed, this, [this] {
        // A dialog on screen is left alone, so the user's unsaved edits are not overwritten.
        if (!isVisible())
            load();
    });
}

void ShutdownDialog::load()
{
    OptInTime->setChecked(true);
    // setChecked() emits toggled only when the state changes, so if the option was already checked
    // the controls would otherwise keep whatever enabled state they had.
    UpdateModeControls();
    // Text typed during an earlier showing is dropped before the stored texts are set.
    txtHour->clear();
    txtMinute->clear();
    const ShutdownSettings &shutdown = features().shutdown;
    const ShutdownSettings::State state = shutdown.state();
    chkCloseTime->setChecked(state.daily);
    chkImedClose->setChecked(state.noPrompt);
    chkOpenClose->setChecked(state.on);
    m_time->setTexts(shutdown.boxTexts());
    cmdCancel->setFocus();
}

// Time-of-day mode enables the boxes, their spinners and the daily box and disables the slider;
// countdown mode does the reverse and also shows the prompt.
void ShutdownDialog::UpdateModeControls()
{
    const bool timeOfDay = OptInTime->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{txtHour, txtMinute, UpDownHour, UpDownMinute,
                                                       chkCloseTime})
        w->setEnabled(timeOfDay);
    SliderLg->setEnabled(!timeOfDay);
    lblPrompt->setVisible(!timeOfDay);
    // valueChanged does not fire when only the mode changes, so the shown minutes are refreshed
    // from the slider here.
    if (!timeOfDay)
        lblDispTime->setText(QString::number(SliderLg->value()));
}

bool ShutdownDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only focus leaving one of the two time boxes matters; every event is still passed on below
    // and never consumed here.
    if (event->type() == QEvent::FocusOut && (watched == txtHour || watched == txtMinute)) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        const QWidget *next = QApplication::focusWidget();
        // Checked only when the user moves on to another control of this
        // dialog that goes on with the time: not when the window is left, a
        // menu opens, the mode changes, or OK, Cancel or Help is chosen (OK
        // checks the time itself).
        const bool movesOn = reason != Qt::ActiveWindowFocusReason &&
                             reason != Qt::PopupFocusReason && next && next->window() == this &&
                             next != cmdOk && next != cmdCancel && next != cmdHelp &&
                             next != OptCountDownStart && !m_refocusing;
        if (movesOn) {
            const Field field = watched == txtHour ? Field::Hour : Field::Minute;
            // Deferred to the next turn of the event loop, so the check, its message box and any
            // refocus run after the focus change has finished, not inside it.
            QTimer::singleShot(0, this, [this, field] { boxLeft(field); });
        }
    }
    return SkinnedDialog::eventFilter(watched, event);
}

void ShutdownDialog::boxLeft(Field field)
{
    // The mode may have changed between the focus-out and this queued call.
    if (!OptInTime->isChecked())
        return;
    // leaveValue() rounds and range-checks the text: "7.6" in the hour box gives 8, which goes to
    // the spinner, while "24" or "ab" give nothing.
    if (const std::optional<int> value = TimeEntry::leaveValue(field, m_time->box(field)->text())) {
        m_time->moveSpinner(field, *value);
        return;
    }
    // Any bad box sends the focus back to the hour box; m_refocusing keeps the focus-out this
    // causes in the other box from queuing another check and message.
    services().messages->show(TimeEntry::invalidTimeMessage());
    m_refocusing = true;
    txtHour->setFocus();
    m_refocusing = false;
}

void ShutdownDialog::storeAndClose()
{
    // A refused time of day keeps the dialog open; countdown mode cannot fail and counts from the
    // clock's current reading.
    if (OptInTime->isChecked()) {
        if (!storeTimeOfDay())
            return;
    } else {
        storeOneOff(ShutdownSettings::countdownEnd(services().clock->now(), SliderLg->value()));
    }
    unload();
}

bool ShutdownDialog::storeTimeOfDay()
{
    const QString hour = txtHour->text();
    const QString minute = txtMinute->text();
    // Only both boxes empty counts as no time at all; one empty box falls through to the check
    // below.
    if (hour.isEmpty() && minute.isEmpty()) {
        if (chkOpenClose->isChecked()) {
            // Switched on with no time, it would never shut down.
            services().messages->show(TimeEntry::invalidTimeMessage());
            m_refocusing = true;
            txtHour->setFocus();
            m_refocusing = false;
            return false;
        }
        // Switched off with no time, the stored time is cleared while the no-prompt choice is
        // kept.
        features().shutdown.clearTime(chkImedClose->isChecked(), false);
        return true;
    }
    // Nothing is stored unless both boxes hold a whole number in range.
    if (QLineEdit *offending = m_time->invalidBox()) {
        services().messages->show(TimeEntry::invalidTimeMessage());
        // m_refocusing keeps the focus-out of the box being left from queuing its own check and a
        // second message.
        m_refocusing = true;
        offending->setFocus();
        m_refocusing = false;
        return false;
    }
    if (chkCloseTime->isChecked()) {
        // A daily time is stored as the two typed texts, together with both checkbox states.
        features().shutdown.setDaily({hour, minute}, chkImedClose->isChecked(),
                                     chkOpenClose->isChecked());
    } else {
        // Not daily: once, at the next time the clock shows it.
        const QTime time = *TimeEntry::timeOfDay(hour, minute);
        storeOneOff(ShutdownSettings::nextAt(services().clock->now(), time));
    }
    return true;
}

void ShutdownDialog::storeOneOff(const QDateTime &at)
{
    // Shared by the countdown and a one-off time of day; both take the no-prompt and on/off states
    // from the checkboxes as they are when OK is pressed.
    features().shutdown.setOnce(at, chkImedClose->isChecked(), chkOpenClose->isChecked());
}
