/*
 * Tests the settings store: reads create no file, section and key names match in any case but are
 * written in the key table's spelling, and values read back exactly. They also check that broken
 * or typed values read as defaults and that a damaged or ambiguous file is copied aside as
 * ".broken", then ".broken.2", before a rewrite. A plain save edits only its own line, and
 * permission problems, paths that are not files, leftover locks and a hard kill lose nothing.
 * Cases that need another process rerun this same binary with a mode flag that main checks before
 * QTest starts. init gives each test and data row a fresh temporary folder, so no file carries
 * over between cases.
 */
#include "settings/alarmsettings.h"
#include "settings/settingskeys.h"
#include "settings/settingsstore.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <QStandardPaths>
#include <QTextStream>

#include <QLocalServer>
#include <QLockFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The outcome of one child run. When the child had to be killed, lines stays empty, so callers
// check finished before they trust the output.
struct ChildRun {
    // False only when the child was still running after the timeout and was killed.
    bool finished = false;
    QStringList lines; ///< what it printed
};

/// Runs this test program as a child that opens the store at `path` and
/// saves the prompt "new" (see main). A store that hangs is killed after a
/// generous while, far beyond what a save may take.
ChildRun saveInChild(const QString &path)
{
    // The process object is local, so the child never outlives this call: it either finishes or is
    // killed and reaped below.
    QProcess child;
    // These arguments select the "--save-prompt" branch of main. It prints the prompt before the
    // save, then "saved" or "not saved", then the prompt after, one per line.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--save-prompt"), path, QStringLiteral("new")});
    ChildRun run;
    // Fifteen seconds. A store that blocks, for example on opening a fifo, shows up as finished ==
    // false rather than as a stuck test.
    run.finished = child.waitForFinished(15000);
    if (!run.finished) {
        // Waiting after the kill reaps the child. The run is returned with no lines.
        child.kill();
        child.waitForFinished();
        return run;
    }
    // The output ends with a newline, so the split leaves an empty last element. Callers index
    // with value(), which gives an empty string for a missing line, so short output fails a
    // comparison instead of reading out of range.
    run.lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'));
    return run;
}

// Returns the S_IFMT bits of the path itself. lstat does not follow a symlink, so a link reports
// as a link. It returns 0 when the path is missing, which compares unequal to every real type.
mode_t fileType(const QString &path)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

} // namespace

// Each slot is one behaviour of SettingsStore, or of AlarmSettings on top of it, checked through
// the file it leaves on disk and through fresh instances that can only know what that file holds.
class tst_SettingsStore : public QObject {
    Q_OBJECT

private:
    // The "cfg" folder does not exist in a fresh temporary folder. A store made on this path
    // starts with neither the folder nor the file until writeFile or a save creates them.
    QString path() const { return m_dir->filePath(QStringLiteral("cfg/Zirvel.conf")); }
    // A missing or unreadable file gives an empty array, the same as an empty file. Tests that
    // must tell these apart use QFile::exists.
    QByteArray fileContent() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Creates the "cfg" folder first, since the temporary folder starts empty. QVERIFY in a void
    // helper only returns from the helper, but QTest still records the failure.
    void writeFile(const QByteArray &content)
    {
        QDir().mkpath(QFileInfo(path()).absolutePath());
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    // Unlike writeFile, this helper makes no folder, so the parent must exist already. Here it is
    // used for the lock path beside a config file that writeFile has just created.
    static void writeFileAt(const QString &file, const QByteArray &content)
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    // A pointer so init can swap in a new folder. Resetting it destroys the previous
    // QTemporaryDir, which removes that folder and everything in it.
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    // Runs before every test function and every data row, so each row also starts with no settings
    // file.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    // Every row expects the same pair: "0" when read with the integer default 0, and empty when
    // read with no default or an empty one. The two loops split the keys into flags and text only
    // for the row names.
    void newUserDefaults_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("withZero");  // read with default 0
        QTest::addColumn<QString>("noDefault"); // read without default
        for (const char *flag : {"chkinttime", "chkopenclose", "chkImedClose", "chkclosetime",
                                 "chkautorun", "chkyntimer"})
            QTest::newRow(flag) << flag << "0"
                                << "";
        for (const char *text : {"timer", "itimer", "prompt", "hour", "minute", "timerdate"})
            QTest::newRow(text) << text << "0"
                                << "";
    }
    void newUserDefaults()
    {
        QFETCH(QString, key);
        QFETCH(QString, withZero);
        QFETCH(QString, noDefault);
        // No file exists here, so every value comes from the default passed to get.
        SettingsStore store(path());
        // An integer default comes back as its text, here "0".
        QCOMPARE(store.get(QStringLiteral("Settings"), key, 0), withZero);
        QCOMPARE(store.get(QStringLiteral("Settings"), key), noDefault);
        QCOMPARE(store.get(QStringLiteral("Settings"), key, QString()), noDefault);
        QVERIFY(!QFile::exists(path())); // reading creates nothing
    }

    // storedSpelling is the spelling the file must hold, whatever case the save used. For example,
    // a save of "CHKIMEDCLOSE" in "SETTINGS" must appear as "chkImedClose=1" under "[Settings]".
    void sectionAndKeyIgnoreCase_data()
    {
        QTest::addColumn<QString>("saveSection");
        QTest::addColumn<QString>("saveKey");
        QTest::addColumn<QString>("readSection");
        QTest::addColumn<QString>("readKey");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("storedSpelling");
        QTest::newRow("Settings->settings") << "Settings"
                                            << "itimer"
                                            << "settings"
                                            << "itimer"
                                            << "7:05:00"
                                            << "itimer";
        QTest::newRow("settings->Settings") << "settings"
                                            << "chkopenclose"
                                            << "Settings"
                                            << "chkopenclose"
                                            << "1"
                                            << "chkopenclose";
        QTest::newRow("key case") << "SETTINGS"
                                  << "CHKIMEDCLOSE"
                                  << "settings"
                                  << "chkimedclose"
                                  << "1"
                                  << "chkImedClose";
    }
    void sectionAndKeyIgnoreCase()
    {
        QFETCH(QString, saveSection);
        QFETCH(QString, saveKey);
        QFETCH(QString, readSection);
        QFETCH(QString, readKey);
        QFETCH(QString, value);
        QFETCH(QString, storedSpelling);
        {
            SettingsStore store(path());
            QVERIFY(store.save(saveSection, saveKey, value));
            QCOMPARE(store.get(readSection, readKey), value);
        }
        // The file holds the table's spelling, and a new instance reads it back.
        const QByteArray content = fileContent();
        QVERIFY2(content.contains("[Settings]"), content);
        // Builds the expected line, e.g. "itimer=7:05:00" for the first row.
        QVERIFY2(content.contains(storedSpelling.toUtf8() + "=" + value.toUtf8()), content);
        SettingsStore again(path());
        QCOMPARE(again.get(readSection, readKey), value);
        QCOMPARE(again.get(saveSection, saveKey), value);
    }

    // Each value goes through a save and a read in a new instance. The rows include everything
    // QSettings' INI rules treat specially: quotes, commas, semicolons, escapes, leading and
    // trailing blanks, control characters, a leading "@", text outside the BMP and text that looks
    // like a section header.
    void valuesSurviveExactly_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("time") << "itimer"
                              << "7:05:00";
        QTest::newRow("empty time") << "timer"
                                    << "";
        QTest::newRow("hour with zero") << "hour"
                                        << "07";
        QTest::newRow("chinese prompt") << "prompt"
                                        << "起床了，该上班了！";
        QTest::newRow("punctuation") << "prompt"
                                     << "a, b; c = \"d\" \\ e # f [g]";
        QTest::newRow("twips") << "MainLeft"
                               << "9570";
        // Everything QSettings' INI rules treat specially, as the program writes it.
        QTest::newRow("alarm message") << "prompt"
                                       << "开会; 带上 #3 = \"报告\" 'x'\n第二行";
        QTest::newRow("comment and list marks") << "prompt"
                                                << "; a, b ,c;";
        QTest::newRow("blanks at the ends") << "prompt"
                                            << "  x\t ";
        QTest::newRow("type marker") << "prompt"
                                     << "@Invalid()";
        QTest::newRow("escapes") << "prompt"
                                 << "\\n \\x41 \\\" \r\n\t";
        QTest::newRow("control character") << "prompt" << QString::fromUtf16(u"a\u0001b\u007f");
        QTest::newRow("outside the BMP") << "prompt" << QString::fromUtf16(u"\U0001F600 🕐");
        QTest::newRow("section marks") << "prompt"
                                       << "[Settings]\nhour=3";
    }
    void valuesSurviveExactly()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        // Both stores are temporaries destroyed at the end of their own statement, so the reader
        // learns the value only from the file.
        SettingsStore(path()).save(QStringLiteral("Settings"), key, value);
        // Reads through the lower-case section with the default "x". An empty saved value, as in
        // "empty time", must come back empty and not as the default.
        QCOMPARE(SettingsStore(path()).get(QStringLiteral("settings"), key, QStringLiteral("x")),
                 value);
    }

    // Each row writes one raw line under [Settings] and reads it with default 0. Flags that are
    // not whole numbers or are out of range, times outside a day and dates that do not exist read
    // as "0". Valid values come back exactly as written, a leading zero included, and the prompt
    // accepts any text.
    void brokenValuesReadAsDefault_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected"); // read with default 0
        QTest::newRow("flag text") << QByteArray("chkinttime=yes") << "chkinttime"
                                   << "0";
        QTest::newRow("flag float") << QByteArray("chkopenclose=1.5") << "chkopenclose"
                                    << "0";
        QTest::newRow("flag overflow") << QByteArray("chkyntimer=70000") << "chkyntimer"
                                       << "0";
        QTest::newRow("flag ok") << QByteArray("chkyntimer=1") << "chkyntimer"
                                 << "1";
        QTest::newRow("time text") << QByteArray("itimer=soon") << "itimer"
                                   << "0";
        QTest::newRow("time range") << QByteArray("timer=25:00:00") << "timer"
                                    << "0";
        QTest::newRow("time leading zero") << QByteArray("timer=07:05:00") << "timer"
                                           << "07:05:00";
        QTest::newRow("prompt anything") << QByteArray("prompt=??") << "prompt"
                                         << "??";
        QTest::newRow("date text") << QByteArray("timerdate=tomorrow") << "timerdate"
                                   << "0";
        QTest::newRow("date out of range") << QByteArray("timerdate=2026-02-30") << "timerdate"
                                           << "0";
        QTest::newRow("date ok") << QByteArray("timerdate=2026-03-02") << "timerdate"
                                 << "2026-03-02";
    }
    void brokenValuesReadAsDefault()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // The file exists before the store is made, so the store reads these hand-written bytes.
        writeFile("[Settings]\n" + line + "\n");
        SettingsStore store(path());
        QCOMPARE(store.get(QStringLiteral("Settings"), key, 0), expected);
    }

    // QSettings would decode these as typed values, some from binary data; the
    // store reads text only, so they read as empty and the file counts as
    // damaged (kept aside before it is rewritten).
    void typedValuesAreNeverDecoded_data()
    {
        // line is the raw text of the file. prompt is what must read back with the default "x".
        // damaged says whether the first save must leave a ".broken" copy.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("binary variant")
            << QByteArray(R"(prompt=@Variant(\0\0\0\x2\0\0\0\0\x5))") << "" << true;
        QTest::newRow("byte array") << QByteArray("prompt=@ByteArray(hello)") << "" << true;
        QTest::newRow("quoted") << QByteArray(R"x(prompt="@ByteArray(quoted)")x") << "" << true;
        QTest::newRow("octal escape") << QByteArray(R"(prompt=\100ByteArray(octal))") << "" << true;
        QTest::newRow("skipped escape first")
            << QByteArray(R"(prompt=\z@ByteArray(x))") << "" << true;
        QTest::newRow("line carried on by a backslash")
            << QByteArray("prompt=\\\n@ByteArray(x)") << "" << true;
        QTest::newRow("empty quotes first")
            << QByteArray(R"x(prompt=  "" @ByteArray(x))x") << "" << true;
        QTest::newRow("hex escape wrapping round to an at-sign")
            << QByteArray(R"(prompt=\x10040Rect(1 2 3 4))") << "" << true;
        QTest::newRow("list with a typed element")
            << QByteArray("prompt=a, @ByteArray(b)") << "" << true;
        // A row whose line already starts with a section header is written unchanged by the test
        // below. The value in [Settings] must survive even though an earlier section holds a typed
        // value.
        QTest::newRow("found by fuzzing")
            << QByteArray(
                   "[%General]\nk%20k=@Variant(\\0\\0\\0\\teArray(x)\n[Settings]\nprompt=kept")
            << "kept" << true;
        // These rows only look typed. They read back as the given text, and they must not cause a
        // copy aside.
        QTest::newRow("doubled at-sign") << QByteArray("prompt=@@at") << "@at" << false;
        QTest::newRow("text with a NUL, as QSettings writes it")
            << QByteArray(R"x(prompt="@String(a\0b)")x")
            << QStringLiteral("a") + QChar(u'\0') + u'b' << false;
        QTest::newRow("at-sign, no parentheses") << QByteArray("prompt=@foo") << "@foo" << false;
        QTest::newRow("hex escape that is no at-sign")
            << QByteArray(R"(prompt=\x40B(x))") << QString::fromUtf16(u"\u040B(x)") << false;
    }
    void typedValuesAreNeverDecoded()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, prompt);
        QFETCH(bool, damaged);
        // Rows that start with "[" bring their own sections. Every other row is placed under
        // [Settings].
        const QByteArray content =
            line.startsWith('[') ? line + '\n' : "[Settings]\n" + line + '\n';
        writeFile(content);
        SettingsStore store(path());
        // The default "x" separates a value that reads as empty from a key the store did not find.
        QCOMPARE(
            store.get(QStringLiteral("Settings"), QStringLiteral("prompt"), QStringLiteral("x")),
            prompt);
        // A save is what rewrites the file, so this is where a damaged original must be copied
        // aside and a clean one must not.
        QVERIFY(
            store.save(QStringLiteral("Settings"), QStringLiteral("hour"), QStringLiteral("7")));
        QCOMPARE(QFile::exists(path() + QStringLiteral(".broken")), damaged);
        // After the rewrite, neither typed marker may remain anywhere in the file, whatever
        // section it came from.
        QVERIFY2(!fileContent().contains("@Variant") && !fileContent().contains("@ByteArray"),
                 fileContent());
        // A fresh instance reads the same prompt from the rewritten file. The rewrite kept
        // readable values, such as "kept", and turned undecodable ones into plain empty text.
        QCOMPARE(SettingsStore(path()).get(QStringLiteral("Settings"), QStringLiteral("prompt"),
                                           QStringLiteral("x")),
                 prompt);
    }

    void typedReaders()
    {
        // The section is written in lower case and one key as "timerDate", so the typed readers,
        // which take only a key, find [Settings] and the key in any case.
        writeFile("[settings]\nchkinttime=1\nitimer=7:05:00\ntimer=\nchkopenclose=x\n"
                  "timerDate=2026-03-02\n");
        SettingsStore store(path());
        QCOMPARE(store.flag(QStringLiteral("chkinttime")), 1);
        // "x" is no number, so the flag reads as 0.
        QCOMPARE(store.flag(QStringLiteral("chkopenclose")), 0);
        QCOMPARE(store.time(QStringLiteral("itimer")), std::optional<QTime>(QTime(7, 5, 0)));
        // An empty time is no time at all: nullopt, not midnight.
        QCOMPARE(store.time(QStringLiteral("timer")), std::nullopt);
        QCOMPARE(store.date(QStringLiteral("timerdate")), std::optional<QDate>(QDate(2026, 3, 2)));
        // prompt is not in this file, so date has nothing to parse and gives nullopt.
        QCOMPARE(store.date(QStringLiteral("prompt")), std::nullopt);
    }

    // The single-section writers land in [Settings] under the key table's
    // spelling, and read back through the single-section readers.
    void singleSectionWriters()
    {
        {
            SettingsStore store(path());
            QVERIFY(store.save(Keys::Prompt, QStringLiteral("开会")));
            // The key is passed in upper case, yet the file must hold "chkImedClose=1", the
            // table's spelling.
            QVERIFY(store.setFlag("CHKIMEDCLOSE", 1));
            QVERIFY(store.save(QStringLiteral("Timer"), QStringLiteral("22:30:00")));
        }
        const QByteArray file = fileContent();
        // The file must start with the section header: no blank line or comment comes before it in
        // a file the store creates.
        QVERIFY2(file.startsWith("[Settings]\n"), file.constData());
        QVERIFY2(file.contains("chkImedClose=1\n"), file.constData());
        QVERIFY2(file.contains("timer=22:30:00\n"), file.constData());
        SettingsStore again(path());
        QCOMPARE(again.text(Keys::Prompt), QStringLiteral("开会"));
        // Hour was never saved, so the given default comes back.
        QCOMPARE(again.text(Keys::Hour, QStringLiteral("none")), QStringLiteral("none"));
        QCOMPARE(again.flag(Keys::ChkImedClose), 1);
        QCOMPARE(again.time(Keys::Timer), std::optional<QTime>(QTime(22, 30, 0)));
    }

    // chkyntimer holds the opposite of "the alarm is on": 0 is on, and so
    // is a value that is missing or broken (it reads as 0).
    void alarmOnReadsChkyntimerInverted_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("on");
        QTest::newRow("0") << QByteArray("chkyntimer=0\n") << true;
        QTest::newRow("1") << QByteArray("chkyntimer=1\n") << false;
        QTest::newRow("missing") << QByteArray() << true;
        QTest::newRow("broken") << QByteArray("chkyntimer=x\n") << true;
    }
    void alarmOnReadsChkyntimerInverted()
    {
        QFETCH(QByteArray, stored);
        writeFile("[Settings]\n" + stored);
        // QTEST compares against the "on" column. read takes a temporary store, so the answer
        // comes only from the file written above.
        QTEST(AlarmSettings::read(SettingsStore(path())).on, "on");
    }
    // setOn(true) must store "0" and setOn(false) must store "1". The first check uses the same
    // instance and the second a fresh one, so both the in-memory and the on-disk value are
    // covered.
    void setAlarmOnWritesChkyntimerInverted()
    {
        SettingsStore store(path());
        AlarmSettings alarm(store);
        QVERIFY(alarm.setOn(true));
        QCOMPARE(store.get(QStringLiteral("Settings"), QStringLiteral("chkyntimer")),
                 QStringLiteral("0"));
        QVERIFY(alarm.setOn(false));
        QCOMPARE(
            SettingsStore(path()).get(QStringLiteral("Settings"), QStringLiteral("chkyntimer")),
            QStringLiteral("1"));
    }

    void damagedFileIsKeptAside()
    {
        // The explicit length keeps every byte after the leading NUL. The char-pointer constructor
        // would take that NUL as the end and give an empty array.
        const QByteArray garbage("\x00\x01[Settings\nchkinttime=1\n\xff\xfe=\n", 30);
        writeFile(garbage);
        SettingsStore store(path());
        QVERIFY(
            store.save(QStringLiteral("Settings"), QStringLiteral("prompt"), QStringLiteral("hi")));
        QFile aside(path() + QStringLiteral(".broken"));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        // The copy aside holds the damaged bytes unchanged, while the rewritten file holds only
        // what reads back, here "hi".
        QCOMPARE(aside.readAll(), garbage);
        QCOMPARE(SettingsStore(path()).get(QStringLiteral("Settings"), QStringLiteral("prompt")),
                 QStringLiteral("hi"));
    }

    // Keys QSettings reads but writes back in a form it cannot read again
    // ("%2F" becomes "\\"): the program's own file always reads back, keeps
    // every value it can, and the user's original is kept aside once, never
    // replaced by a file of the program's.
    // A section spelt another way by hand ("[SettingS]") is the program's
    // own: a save replaces the value there, and the next read finds it, also
    // when several values are saved together.
    void aSectionInAnotherCaseTakesTheSave()
    {
        // The section header is in mixed case. QSettings treats it as the program's [Settings],
        // and the test expects the store to do the same.
        writeFile("[SettingS]\nprompt=old\nhour=7\n");
        {
            SettingsStore store(path());
            AlarmSettings alarm(store);
            // One call must write several keys: the checks below expect the hour "8" and the time
            // "8:15:00" built from the pair, and the prompt "new".
            QVERIFY(alarm.set({"8", "15"}, QStringLiteral("new"), true));
        }
        SettingsStore again(path());
        QCOMPARE(again.text(Keys::Prompt), QStringLiteral("new"));
        QCOMPARE(again.text(Keys::Hour), QStringLiteral("8"));
        QCOMPARE(again.text(Keys::ITimer), QStringLiteral("8:15:00"));
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // A single "prompt=" line means the value was replaced inside [SettingS] and no second
        // section holding a copy was added.
        QCOMPARE(bytes.count("prompt="), 1);
        QVERIFY2(!bytes.contains("[Settings]"), bytes.constData());
    }

    // A plain value is saved by editing its own line, or adding one at the
    // end of its section: whatever else the user wrote stays byte for byte.
    void aPlainSaveEditsOnlyItsLine_data()
    {
        // original is the file before the save, and saved is the exact bytes expected after saving
        // the prompt.
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QByteArray>("saved");
        // Only the edited line loses its spaces around "=". "hour = 7", the comment and the blank
        // lines stay exactly as they were.
        QTest::newRow("replaced in place, comments and blanks kept")
            << QByteArray("; mine\n[Settings]\nhour = 7\n\nprompt = old\n\n[Other]\nx=1\n")
            << "新的"
            << QByteArray("; mine\n[Settings]\nhour = 7\n\nprompt=新的\n\n[Other]\nx=1\n");
        // The new key goes after the last line of [Settings] and before the blank line that
        // separates it from [Other].
        QTest::newRow("added at the end of its section")
            << QByteArray("[Settings]\nhour=7\n\n[Other]\nx=1\n") << "hi"
            << QByteArray("[Settings]\nhour=7\nprompt=hi\n\n[Other]\nx=1\n");
        // The original has no final newline. The store ends that line, adds a blank line, then the
        // new section.
        QTest::newRow("its section added at the end")
            << QByteArray("[Other]\nx=1") << "hi"
            << QByteArray("[Other]\nx=1\n\n[Settings]\nprompt=hi\n");
        QTest::newRow("an empty file")
            << QByteArray() << "hi" << QByteArray("[Settings]\nprompt=hi\n");
        // The edited line keeps the file's "\r\n" ending, and the other lines are untouched.
        QTest::newRow("Windows line ends")
            << QByteArray("[Settings]\r\nprompt=old\r\nhour=7\r\n") << "hi"
            << QByteArray("[Settings]\r\nprompt=hi\r\nhour=7\r\n");
        QTest::newRow("empty") << QByteArray("[Settings]\nprompt=old\n") << ""
                               << QByteArray("[Settings]\nprompt=\n");
    }
    void aPlainSaveEditsOnlyItsLine()
    {
        QFETCH(QByteArray, original);
        QFETCH(QString, prompt);
        writeFile(original);
        SettingsStore store(path());
        // Saves with no section argument, so the prompt goes to [Settings] through the key table.
        QVERIFY(store.save(Keys::Prompt, prompt));
        // QTEST compares byte for byte against the "saved" column.
        QTEST(fileContent(), "saved");
        QCOMPARE(SettingsStore(path()).text(Keys::Prompt), prompt);
    }

    void handWrittenKeysSurviveSaves_data()
    {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<bool>("keptAside");
        QTest::addColumn<QString>("saved"); ///< the text saved, %1 the hour
        // A plain value's save edits its own line: a key QSettings could not
        // write again stays in the file as it was, and nothing is kept aside.
        QTest::newRow("slash as a key")
            << QByteArray("[Settings]\n%2F=pct\nprompt=old\n") << false << "%1";
        QTest::newRow("slash as a key, outside any section")
            << QByteArray("%2F=pct\n[Settings]\nprompt=old\n") << false << "%1";
        // A value QSettings must write (a comma) makes it rewrite the file,
        // which loses such a key: the user's original is kept aside.
        QTest::newRow("slash as a key, a value with a comma")
            << QByteArray("[Settings]\n%2F=pct\nprompt=old\n") << true << "%1,0";
        // Read by QSettings as the program's own hour: it leaves the file
        // once, kept aside, so that later saves are plain again.
        QTest::newRow("a key that shadows the hour")
            << QByteArray("[Settings]\n\\hour=pct\nprompt=old\n") << true << "%1";
        QTest::newRow("slash inside a key")
            << QByteArray("[Settings]\na%2Fb=pct\nprompt=old\n") << false << "%1";
        QTest::newRow("escaped percent and backslash")
            << QByteArray("[Settings]\n%25=pct\n%5C=pct\nprompt=old\n") << false << "%1";
    }
    // Three saves in a row, each with a fresh store, check later saves against a file the program
    // has already rewritten. Each time problem() must be empty, at most one copy aside may exist,
    // and that copy must still be the user's original.
    void handWrittenKeysSurviveSaves()
    {
        QFETCH(QByteArray, original);
        QFETCH(bool, keptAside);
        QFETCH(QString, saved);
        writeFile(original);
        const QString aside = path() + QStringLiteral(".broken");
        for (const char *hour : {"7", "8", "9"}) {
            SettingsStore store(path());
            QCOMPARE(store.problem(), QString());
            // saved.arg fills in the hour. For the comma row and hour "8", it saves "8,0".
            QVERIFY(store.save(Keys::Hour, saved.arg(QLatin1String(hour))));
            QCOMPARE(SettingsStore(path()).text(Keys::Hour), saved.arg(QLatin1String(hour)));
            QCOMPARE(SettingsStore(path()).text(Keys::Prompt), QStringLiteral("old"));
            QCOMPARE(QFile::exists(aside), keptAside);
            QVERIFY2(!QFile::exists(aside + QStringLiteral(".2")), "a later save kept aside again");
            if (keptAside) {
                QFile kept(aside);
                QVERIFY(kept.open(QIODevice::ReadOnly));
                QCOMPARE(kept.readAll(), original);
            } else {
                // When nothing was kept aside, the hand-written key's line must still be in the
                // file after every save.
                QVERIFY2(fileContent().contains("=pct"), fileContent());
            }
        }
        // In the end, the folder holds exactly one copy aside or none. The pattern also matches
        // numbered copies such as ".broken.2".
        QCOMPARE(QDir(QFileInfo(path()).absolutePath()).entryList({QStringLiteral("*.broken*")}),
                 keptAside ? QStringList{QStringLiteral("Zirvel.conf.broken")} : QStringList());
    }

    // A damaged file kept before is never replaced: a new damaged original
    // goes beside it, and the program's own file is never kept as damaged.
    // "\hour" in the program's section is read by QSettings as the hour
    // itself. The program's first save, of whatever key, leaves it out of the
    // file (the original kept aside), so that no later save finds its own
    // file ambiguous and keeps it aside again.
    void aKeyShadowingTheProgramsLeavesWithTheFirstSave_data()
    {
        QTest::addColumn<QByteArray>("original");
        QTest::newRow("the program's section")
            << QByteArray("[Settings]\n\\hour=pct\nprompt=old\n");
        // QSettings reads the section in any case as the program's own.
        QTest::newRow("the section in another case")
            << QByteArray("[SettingS]\n\\hour=pct\nprompt=old\n");
    }
    void aKeyShadowingTheProgramsLeavesWithTheFirstSave()
    {
        QFETCH(QByteArray, original);
        writeFile(original);
        const QString aside = path() + QStringLiteral(".broken");
        // The first save is of the prompt, not the hour, yet it must already drop the "\hour" line
        // and keep the original aside.
        QVERIFY(SettingsStore(path()).save(Keys::Prompt, QStringLiteral("new")));
        QVERIFY2(!fileContent().contains("\\hour"), fileContent());
        QFile kept(aside);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), original);
        // Later hour saves read back their own value, so nothing in the rewritten file still
        // shadows the hour.
        for (const char *hour : {"7", "8"}) {
            QVERIFY(SettingsStore(path()).save(Keys::Hour, QLatin1String(hour)));
            QCOMPARE(SettingsStore(path()).text(Keys::Hour), QLatin1String(hour));
        }
        QCOMPARE(SettingsStore(path()).text(Keys::Prompt), QStringLiteral("new"));
        // No second copy aside: the program's own rewritten file is never taken for damaged.
        QVERIFY(!QFile::exists(aside + QStringLiteral(".2")));
    }

    void laterDamageIsKeptBesideTheFirst()
    {
        const QByteArray first("[Settings]\nprompt=@ByteArray(first)\n");
        const QByteArray second("[Settings\nprompt=second\x01\xff\n");
        writeFile(first);
        // The first save finds the typed value and keeps this file aside as ".broken". The second
        // save works on the program's own file and must not keep anything aside.
        QVERIFY(SettingsStore(path()).save(Keys::Hour, QStringLiteral("7")));
        QVERIFY(SettingsStore(path()).save(Keys::Hour, QStringLiteral("8")));
        // A new damaged file replaces the program's, with an unclosed section header and stray
        // bytes. The first copy aside must not be overwritten.
        writeFile(second);
        QVERIFY(SettingsStore(path()).save(Keys::Hour, QStringLiteral("9")));
        QVERIFY(SettingsStore(path()).save(Keys::Hour, QStringLiteral("10")));

        const QDir folder(QFileInfo(path()).absolutePath());
        // Exactly two copies. The second damaged original goes beside the first as ".broken.2".
        QCOMPARE(folder.entryList({QStringLiteral("*.broken*")}),
                 (QStringList{QStringLiteral("Zirvel.conf.broken"),
                              QStringLiteral("Zirvel.conf.broken.2")}));
        const auto content = [](const QString &file) {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        QCOMPARE(content(path() + QStringLiteral(".broken")), first);
        QCOMPARE(content(path() + QStringLiteral(".broken.2")), second);
        QCOMPARE(SettingsStore(path()).text(Keys::Hour), QStringLiteral("10"));
    }

    // Permission cases run in a child process; under root the child drops to
    // "nobody", since permissions do not bind root.
    void permissionProblemsLoseNothing_data()
    {
        QTest::addColumn<bool>("lockFolder");
        QTest::addColumn<bool>("lockFile");
        // Expected first line from the child. With the folder locked the file is still readable,
        // so "old". With the file write-only it cannot be read, so the store starts from defaults.
        QTest::addColumn<QString>("seenAtStart");
        QTest::newRow("folder not writable") << true << false << "old";
        QTest::newRow("file not readable") << false << true << "";
    }
    void permissionProblemsLoseNothing()
    {
        QFETCH(bool, lockFolder);
        QFETCH(bool, lockFile);
        QFETCH(QString, seenAtStart);
        writeFile("[Settings]\nprompt=old\n");
        const QString dir = QFileInfo(path()).absolutePath();
        QStringList runner;
        // Root ignores permission bits, so the child is run as nobody. The folder and the file are
        // handed to that user so that the owner bits set below apply to the child.
        if (geteuid() == 0) {
            const passwd *nobody = getpwnam("nobody");
            if (!nobody || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
                QSKIP("needs setpriv and the user nobody to test permissions as root");
            // Owner-only access plus execute for others lets nobody pass through the temporary
            // folder to reach "cfg".
            QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ExeOwner | QFile::ExeOther);
            QVERIFY(::chown(QFile::encodeName(dir).constData(), nobody->pw_uid, nobody->pw_gid) ==
                    0);
            QVERIFY(::chown(QFile::encodeName(path()).constData(), nobody->pw_uid,
                            nobody->pw_gid) == 0);
            runner = {QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(nobody->pw_uid),
                      QStringLiteral("--regid=%1").arg(nobody->pw_gid),
                      QStringLiteral("--clear-groups")};
        }
        // Read and execute only: the store can read the file but cannot create anything in the
        // folder, such as a new file to swap in.
        if (lockFolder)
            QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
        // Write only: the file cannot be read, which is why seenAtStart is empty for this row.
        if (lockFile)
            QFile::setPermissions(path(), QFile::WriteOwner);

        QProcess child;
        runner << QCoreApplication::applicationFilePath() << QStringLiteral("--save-prompt")
               << path() << QStringLiteral("new");
        // The program is setpriv when running as root, and this binary otherwise.
        child.start(runner.takeFirst(), runner);
        QVERIFY(child.waitForFinished(20000));
        const QStringList out =
            QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'));
        const QString err = QString::fromLocal8Bit(child.readAllStandardError());
        // Permissions are restored before any check can fail, so QTemporaryDir can still remove
        // the folder and fileContent can read the file.
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);

        // setpriv's own failure to start this binary as nobody (a build in a
        // folder that user cannot enter) says nothing about the settings.
        if (geteuid() == 0 && (child.exitCode() == 126 || child.exitCode() == 127) &&
            err.contains(QLatin1String("setpriv")))
            QSKIP(qPrintable(QStringLiteral("cannot run the test binary as nobody: ") + err));
        // Standard error is shown only when the child failed, to explain the exit code.
        if (child.exitCode() != 0)
            qWarning().noquote() << "child's standard error:" << err;
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(out.value(0), seenAtStart); // what the program saw at start
        QCOMPARE(out.value(1), QStringLiteral("not saved"));
        QCOMPARE(out.value(2), QStringLiteral("new")); // still in effect this session
        // The file is unchanged byte for byte: a failed save neither truncates nor rewrites it.
        QCOMPARE(fileContent(), QByteArray("[Settings]\nprompt=old\n"));
    }

    // Whatever sits at the settings path, the program starts from defaults,
    // never opens it for reading and never replaces it.
    void pathsThatAreNotFilesAreLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"fifo", "folder", "socket", "device"})
            QTest::newRow(kind) << kind;
    }
    void pathsThatAreNotFilesAreLeftAlone()
    {
        QFETCH(QString, kind);
        // Only the "cfg" folder is made here. Each row then puts its own kind of node at the
        // settings path.
        QDir().mkpath(QFileInfo(path()).absolutePath());
        const QByteArray native = QFile::encodeName(path());
        // Declared outside the branches so the socket row keeps listening, and its node stays on
        // disk, until the test ends.
        QLocalServer server;
        int fifoWriter = -1;
        if (kind == QLatin1String("fifo")) {
            QVERIFY(::mkfifo(native.constData(), 0600) == 0);
            // Something waits in the pipe: a reader would take it.
            fifoWriter = ::open(native.constData(), O_RDWR | O_NONBLOCK);
            QVERIFY(fifoWriter >= 0);
            // The 24 bytes are the whole string, "[Settings]\n" plus "prompt=piped\n".
            QVERIFY(::write(fifoWriter, "[Settings]\nprompt=piped\n", 24) == 24);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path()));
        } else if (kind == QLatin1String("socket")) {
            QVERIFY(server.listen(path()));
        } else if (::mknod(native.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
            QSKIP("cannot make a device node here");
        }
        // Recorded before the child runs, so the check afterwards can tell whether anything
        // replaced the node.
        const mode_t type = fileType(path());

        // Runs in a child because opening a fifo can block. The child's timeout turns a hang into
        // a failure instead of a stuck test.
        const ChildRun run = saveInChild(path());
        QVERIFY2(run.finished, "the store hung on the settings path");
        QCOMPARE(run.lines.value(0), QString()); // defaults
        QCOMPARE(run.lines.value(1), QStringLiteral("not saved"));
        QCOMPARE(run.lines.value(2), QStringLiteral("new")); // in effect for the session
        // Same type afterwards: the store did not replace the node with a regular file.
        QCOMPARE(fileType(path()), type);
        if (fifoWriter >= 0) {
            char buffer[64];
            // All 24 bytes are still in the pipe, so the child never read from it.
            QCOMPARE(::read(fifoWriter, buffer, sizeof buffer), ssize_t(24)); // never read
            ::close(fifoWriter);
        }
    }

    // A lock left behind, or something else under the lock's name, never
    // stalls a save: it waits a moment at most, then writes anyway.
    void leftoverLocksNeverStallASave_data()
    {
        QTest::addColumn<QString>("obstacle");
        for (const char *obstacle :
             {"empty lock file", "folder", "held by a live process", "dangling link", "fifo"})
            QTest::newRow(obstacle) << obstacle;
    }
    void leftoverLocksNeverStallASave()
    {
        QFETCH(QString, obstacle);
        writeFile("[Settings]\nprompt=old\nhour=7\n");
        // The lock is expected beside the config file, with the ".lock" suffix.
        const QString lockPath = path() + QStringLiteral(".lock");
        const QByteArray native = QFile::encodeName(lockPath);
        // Locked only in the "held by a live process" row. This test process stays alive while the
        // child saves, so that lock is real and current. The object unlocks when the test ends.
        QLockFile held(lockPath);
        if (obstacle == QLatin1String("empty lock file"))
            writeFileAt(lockPath, {});
        else if (obstacle == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(lockPath));
        else if (obstacle == QLatin1String("held by a live process"))
            QVERIFY(held.tryLock(0));
        else if (obstacle == QLatin1String("dangling link"))
            QVERIFY(::symlink("nowhere/at/all", native.constData()) == 0);
        else
            QVERIFY(::mkfifo(native.constData(), 0600) == 0);

        const ChildRun run = saveInChild(path());
        QVERIFY2(run.finished, "the save hung on the lock");
        // The save must succeed despite the obstacle. The first line, the prompt read before the
        // save, is not checked here.
        QCOMPARE(run.lines.value(1), QStringLiteral("saved"));
        QCOMPARE(SettingsStore(path()).get(QStringLiteral("Settings"), QStringLiteral("prompt")),
                 QStringLiteral("new"));
        // The hour was not touched by the save and must still be there, so writing past the lock
        // lost no other values.
        QCOMPARE(SettingsStore(path()).get(QStringLiteral("Settings"), QStringLiteral("hour")),
                 QStringLiteral("7"));
    }

    void saveThenHardKillIsOnDisk()
    {
        // A child process saves and kills itself at once with SIGKILL.
        QProcess child;
        // "--save-and-die" makes main save one value and then raise SIGKILL.
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({QStringLiteral("--save-and-die"), path()});
        child.start();
        QVERIFY(child.waitForFinished(20000));
        // A crash exit shows the child died by the signal and did not return normally.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // SIGKILL runs no destructors and no exit handlers. The value can be on disk only if save
        // wrote it before returning.
        QCOMPARE(SettingsStore(path()).get(QStringLiteral("Settings"), QStringLiteral("itimer")),
                 QStringLiteral("7:05:00"));
        QVERIFY(!fileContent().isEmpty());
    }
};

// Child modes are chosen by the exact argument count and first argument before QTest sees argv.
// Anything else runs the test suite.
int main(int argc, char *argv[])
{
    // The result of save is not checked, and the signal ends the process before the store or the
    // application is destroyed.
    if (argc == 3 && qstrcmp(argv[1], "--save-and-die") == 0) {
        QCoreApplication app(argc, argv);
        SettingsStore store(QString::fromLocal8Bit(argv[2]));
        store.save(QStringLiteral("Settings"), QStringLiteral("itimer"), QStringLiteral("7:05:00"));
        ::raise(SIGKILL);
    }
    if (argc == 4 && qstrcmp(argv[1], "--save-prompt") == 0) {
        QCoreApplication app(argc, argv);
        // The store path comes from the parent, decoded as the parent's QFile::encodeName produced
        // it.
        SettingsStore store(QString::fromLocal8Bit(argv[2]));
        const QString section = QStringLiteral("Settings"), key = QStringLiteral("prompt");
        QTextStream out(stdout);
        // First line: the prompt at start, empty when no file could be read.
        out << store.get(section, key) << '\n';
        // Second line: whether the save reached the file.
        out << (store.save(section, key, QString::fromLocal8Bit(argv[3])) ? "saved" : "not saved")
            << '\n';
        // Third line: the prompt after the save. It is "new" even when the save failed, since the
        // value stays in effect for this session.
        out << store.get(section, key) << '\n';
        // The QTextStream is flushed when it goes out of scope on return. The exit code 0 is what
        // the parent checks.
        return 0;
    }
    QCoreApplication app(argc, argv);
    tst_SettingsStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsstore.moc"
