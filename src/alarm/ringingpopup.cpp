/*
 * Shared base for the ringing pop-ups. The constructor finds lblTime and cmdOk in the subclass's
 * table. load() asks the subclass for its message, shows the current time, raises the window to
 * the top and plays the subclass's sound file from the program's directory, then reports any sound
 * problem in a message box. OK lowers the window again and unloads it.
 */
#include "alarm/ringingpopup.h"

#include "language/language.h"
#include "platform/clock.h"
#include "platform/messageboxes.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "platform/windowsystem.h"
#include "time/timetext.h"
#include "ui/windowtable.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

RingingPopup::RingingPopup(WindowTable &table, const QList<ControlRow> &design,
                           const QString &soundFile)
    : SkinnedDialog(table, design), m_soundFile(soundFile)
{
    lblTime = control<QLabel>(QStringLiteral("lblTime"));
    cmdOk = control<QPushButton>(QStringLiteral("cmdOk"));
    // Focus given to the pop-up itself lands on OK, so a keypress acknowledges it.
    setFocusProxy(cmdOk);
    connect(cmdOk, &QPushButton::clicked, this, &RingingPopup::okClicked);
    services().windows->setPlacedByProgram(this, IWindowSystem::Keyboard::OnDemand);
}

QString RingingPopup::missingSoundMessage(const QString &soundFile)
{
    // The pieces are joined with '\r'; CommandRunner::run splits on it and rejoins with a
    // semicolon when the text goes to a terminal.
    return Language::translate("RingingPopup", "找不到<%1>文件,请您检查程序目录下").arg(soundFile) +
           QLatin1Char('\r') +
           Language::translate("RingingPopup", "是否有<%1>文件,如没有可以另外改名一 .WAV 文件")
               .arg(soundFile) +
           QLatin1Char('\r') + Language::translate("RingingPopup", " 拷到程序目录下即可");
}

QString RingingPopup::unplayableSoundMessage(const QString &soundFile, const QString &reason)
{
    const QString message = Language::translate("RingingPopup", "无法播放声音<%1>").arg(soundFile);
    // With no reason, only the first sentence is shown, without a trailing colon.
    return reason.isEmpty() ? message
                            : message + Language::translate("RingingPopup", "：") + reason;
}

// Adds exactly one slash between the parts: "/opt/z" and "ohmy.wav" give "/opt/z/ohmy.wav", and
// "/opt/z/" gives the same path.
QString RingingPopup::soundPath(const QString &folder, const QString &soundFile)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + soundFile;
    return folder + QLatin1Char('/') + soundFile;
}

void RingingPopup::load()
{
    // If any step throws before play() returns, sound keeps a failed outcome, so the missing-file
    // message is shown.
    SoundStart sound = SoundStart::fileUnreadable();
    try {
        loadMessage();
        lblTime->setText(TimeText::format(services().clock->now().time()));
        const QString path = soundPath(QCoreApplication::applicationDirPath(), m_soundFile);
        services().windows->setTopmost(this, true);
        sound = services().sound->play(path);
    } catch (...) {
        // Whatever went wrong, the user hears nothing: say so, and open.
        sound = SoundStart::fileUnreadable();
    }
    cmdOk->setFocus();
    // Modal, and shown while loading: the window appears after it. The
    // scheduler shows pop-ups after its tick has returned, so the clock runs
    // on while the message waits.
    if (const QString message = soundMessage(sound); !message.isEmpty())
        services().messages->show(message);
}

// Started is silent. An unreadable file is reported on every ring. A failure is reported only the
// first time the window table sees the "sound failed" key, and is silent after that.
QString RingingPopup::soundMessage(const SoundStart &sound)
{
    switch (sound.outcome) {
    case SoundStart::Outcome::Started:
        return {};
    case SoundStart::Outcome::FileUnreadable:
        return missingSoundMessage(m_soundFile);
    case SoundStart::Outcome::Failed:
        // The same cause (most often no sound server) would otherwise speak
        // up at every full hour.
        if (table().firstNotice(QStringLiteral("sound failed")))
            return unplayableSoundMessage(m_soundFile, sound.reason);
        return {};
    }
    // This is reached only for an outcome value that matches none of the cases above.
    return {};
}

void RingingPopup::okClicked()
{
    // Topmost is cleared before unloading, undoing the setTopmost(true) done in load().
    services().windows->setTopmost(this, false);
    unload();
}
