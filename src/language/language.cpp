/*
 * Keeps the program's language and an optional scoped one in one function-local state, and loads
 * each language's own and toolkit translators once into a map keyed by language name, keeping them
 * for the rest of the run. use() swaps the application's installed translators only after
 * attachToApplication() has set the attached flag; before that it only records the choice, which
 * attachToApplication() then installs. translate() reads the current language's own translator
 * directly, so it works before any application object exists and ignores what is installed.
 */
#include "language/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <map>
#include <memory>

namespace Language {

namespace {

/// One language's translations: the program's own (none for the source
/// language) and the toolkit's.
struct Translations {
    // Either pointer is null when there is no file for the language or its file failed to load.
    std::unique_ptr<QTranslator> own;
    std::unique_ptr<QTranslator> toolkit;
};

struct State {
    QString program = QString::fromLatin1(SimplifiedChinese);
    QString scoped; ///< a Scope's language; empty: the program's
    std::map<QString, Translations> loaded;
    // Set once by attachToApplication(); until then use() touches no application translators.
    bool attached = false;
};

State &state()
{
    // A function-local static is built on first call, so the state exists before the application
    // object does.
    static State s;
    return s;
}

std::unique_ptr<QTranslator> loaded(const QString &path)
{
    auto translator = std::make_unique<QTranslator>();
    // A missing or unreadable file gives null, leaving that language on the source texts.
    if (!translator->load(path))
        return nullptr;
    return translator;
}

/// The file name part of the toolkit's translation of `language`.
QString toolkitName(const QString &language)
{
    // English gets an empty name, so no toolkit file is looked for.
    return language == QLatin1String(English) ? QString() : language;
}

// Entries are added on first request and never erased, so the references and translator pointers
// handed out stay valid (map nodes do not move), and a failed load is not retried.
Translations &translationsOf(const QString &language)
{
    State &s = state();
    auto it = s.loaded.find(language);
    if (it != s.loaded.end())
        return it->second;
    Translations t;
    if (language != QLatin1String(SimplifiedChinese))
        t.own = loaded(QStringLiteral(":/i18n/zirvel_%1.qm").arg(language));
    if (const QString name = toolkitName(language); !name.isEmpty())
        t.toolkit = loaded(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                           QStringLiteral("/qtbase_%1.qm").arg(name));
    return s.loaded.emplace(language, std::move(t)).first->second;
}

void install(const QString &language)
{
    Translations &t = translationsOf(language);
    // The toolkit is installed before the program's own translator; Qt searches the most recently
    // installed one first, so the program's texts take precedence.
    if (t.toolkit)
        QCoreApplication::installTranslator(t.toolkit.get());
    if (t.own)
        QCoreApplication::installTranslator(t.own.get());
}

void remove(const QString &language)
{
    Translations &t = translationsOf(language);
    // Removes in the reverse order of install().
    if (t.own)
        QCoreApplication::removeTranslator(t.own.get());
    if (t.toolkit)
        QCoreApplication::removeTranslator(t.toolkit.get());
}

QString known(const QString &language)
{
    // Any other name counts as Simplified Chinese, e.g. "fr" gives "zh_CN".
    if (language == QLatin1String(TraditionalChinese) || language == QLatin1String(English))
        return language;
    return QString::fromLatin1(SimplifiedChinese);
}

} // namespace

QString choose(const QStringList &uiLanguages)
{
    for (const QString &name : uiLanguages) {
        // "zh_Hant_TW" becomes "zh", "hant", "tw"; split always yields at least one part, so
        // first() is safe.
        const QStringList parts =
            name.toLower().replace(QLatin1Char('_'), QLatin1Char('-')).split(QLatin1Char('-'));
        const QString &base = parts.first();
        if (base == QLatin1String("en"))
            return QString::fromLatin1(English);
        if (base != QLatin1String("zh"))
            continue;
        // The script is tested before the regions, so "zh-Hans-TW" gives Simplified Chinese.
        if (parts.contains(QLatin1String("hans")))
            return QString::fromLatin1(SimplifiedChinese);
        if (parts.contains(QLatin1String("hant")) || parts.contains(QLatin1String("tw")) ||
            parts.contains(QLatin1String("hk")) || parts.contains(QLatin1String("mo")))
            return QString::fromLatin1(TraditionalChinese);
        // Any other zh, e.g. "zh-SG", is Simplified; names that are neither en nor zh are skipped,
        // so "fr-FR", "zh-TW" gives "zh_TW".
        return QString::fromLatin1(SimplifiedChinese);
    }
    return QString::fromLatin1(SimplifiedChinese);
}

QString ofSystem()
{
    return choose(QLocale::system().uiLanguages());
}

QString use(const QString &language)
{
    State &s = state();
    const QString previous = s.program;
    const QString next = known(language);
    if (next == previous)
        return previous;
    // The old language's translators come out before the new one's go in, so only one language is
    // installed at a time.
    if (s.attached)
        remove(previous);
    s.program = next;
    if (s.attached)
        install(next);
    return previous;
}

QString program()
{
    return state().program;
}

QString current()
{
    const State &s = state();
    return s.scoped.isEmpty() ? s.program : s.scoped;
}

QString translate(const char *context, const char *source)
{
    const QString language = current();
    const Translations &t = translationsOf(language);
    // QTranslator returns an empty string when it has no entry, which falls back to the UTF-8
    // source.
    if (t.own) {
        const QString text = t.own->translate(context, source);
        if (!text.isEmpty())
            return text;
    }
    return QString::fromUtf8(source);
}

void attachToApplication()
{
    State &s = state();
    // A second call would install the same translators again.
    if (s.attached)
        return;
    s.attached = true;
    install(s.program);
}

// Saves the enclosing scope's language so that nested scopes restore it as each one ends.
Scope::Scope(const QString &language) : m_previous(state().scoped)
{
    state().scoped = known(language);
}

Scope::~Scope()
{
    state().scoped = m_previous;
}

} // namespace Language
