#pragma once

#include <QString>
#include <QStringList>

/// The language the program speaks: Simplified Chinese, the language its
/// texts are written in, or one of its translations, each with the toolkit's
/// own texts (the text boxes' menus, the standard dialogs) in the same
/// language.
///
/// Chosen once at start from the user's UI languages; a command sent by a
/// later start is answered in that start's language (Language::Scope), while
/// windows keep the program's.
/// translate() works before the application object exists, so texts printed
/// at start-up are translated as well.
namespace Language {

inline constexpr char SimplifiedChinese[] = "zh_CN";
inline constexpr char TraditionalChinese[] = "zh_TW";
inline constexpr char English[] = "en";

/// The first of `uiLanguages` (BCP 47 names as QLocale::uiLanguages() gives
/// them, most wanted first) that the program has: Traditional Chinese for
/// zh-Hant and the zh-TW, zh-HK and zh-MO regions, Simplified Chinese for
/// any other zh, English for en. Simplified Chinese when none of them is.
QString choose(const QStringList &uiLanguages);

/// choose() over the system locale's UI languages ($LANGUAGE, $LC_ALL,
/// $LC_MESSAGES, $LANG).
QString ofSystem();

/// Switches the program to `language` (one of the three above; anything else
/// counts as Simplified Chinese), loading its translations on first use.
/// Once an application object exists, its translators are the language's
/// too, so tr() and the toolkit's own texts follow. Returns the language used
/// before.
QString use(const QString &language);

/// The program's language: Simplified Chinese until use() says otherwise.
QString program();

/// The language texts are made in now: a Scope's while one lives, else the
/// program's.
QString current();

/// `source` (UTF-8) of `context` in the current language; the source itself
/// when there is no translation.
QString translate(const char *context, const char *source);

/// Installs the program's language into the application object, which must
/// now exist; use() does it by itself from then on.
void attachToApplication();

/// While it lives, translate() speaks `language` (a command's answer in the
/// language of the terminal that sent it); the toolkit's texts and the
/// application's translators stay the program's. Scopes nest.
class Scope {
public:
    explicit Scope(const QString &language);
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

private:
    QString m_previous; ///< the scope's language before; empty: none
};

} // namespace Language
