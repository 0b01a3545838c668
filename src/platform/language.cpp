/*
 * Maps language codes and locale names to Language values, keeps the chosen language in an INI
 * file in the program folder, and installs translations. installLanguage keeps its two translators
 * in file-level owners so a later call can remove them, records the language for
 * installedLanguage, and points the UI text hook at QCoreApplication::translate, or clears it for
 * the source language.
 */
#include "platform/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <memory>

#include "util/ui_text.h"

namespace korvadel {

namespace {

constexpr const char* kOptionsFileName = "korvadel-input.ini";
constexpr const char* kLanguageKey = "language";

// Source until installLanguage runs.
Language gInstalled = Language::Source;
// Owned here, as QCoreApplication only keeps a pointer to an installed translator.
std::unique_ptr<QTranslator> gProgramTranslator;
std::unique_ptr<QTranslator> gQtTranslator;

QString optionsPath(const std::string& programDirectory)
{
    return QDir(QString::fromStdString(programDirectory)).filePath(QString::fromLatin1(kOptionsFileName));
}

std::string translatedText(const char* context, const char* source)
{
    return QCoreApplication::translate(context, source).toStdString();
}

// The folders that may hold the program's .qm files: beside the program (the build folder),
// below it as a package installs them wherever its prefix is, and the build's install folder.
QStringList programTranslationFolders()
{
    QStringList folders;
    // applicationDirPath needs an application object; without one only the compile-time folders
    // are searched.
    if (QCoreApplication::instance()) {
        const QString programFolder = QCoreApplication::applicationDirPath();
        folders << programFolder + QStringLiteral("/translations")
                << programFolder + QStringLiteral("/../share/korvadel-input/translations");
    }
#ifdef KORVADEL_TRANSLATIONS_DIR
    folders << QStringLiteral(KORVADEL_TRANSLATIONS_DIR);
#endif
#ifdef KORVADEL_BUILD_TRANSLATIONS_DIR
    folders << QStringLiteral(KORVADEL_BUILD_TRANSLATIONS_DIR);
#endif
    return folders;
}

bool loadProgramTranslation(QTranslator& translator, const QString& code)
{
    for (const QString& folder : programTranslationFolders()) {
        // The first folder that yields the file wins; code "sr" looks for "korvadel_sr".
        if (translator.load(QStringLiteral("korvadel_") + code, folder))
            return true;
    }
    return false;
}

} // namespace

std::optional<Language> languageFromCode(const QString& code)
{
    // Trimming and lowering make " EN_gb " read as English.
    const QString c = code.trimmed().toLower();
    if (c == QLatin1String("source") || c == QLatin1String("c") || c == QLatin1String("posix"))
        return Language::Source;
    // "en_GB" matches the "en_" prefix, but "english" matches nothing and gives nullopt.
    if (c == QLatin1String("en") || c.startsWith(QLatin1String("en_")) || c.startsWith(QLatin1String("en-")))
        return Language::English;
    if (c == QLatin1String("sr") || c.startsWith(QLatin1String("sr_")) || c.startsWith(QLatin1String("sr-")) ||
        c.startsWith(QLatin1String("sr@")))
        return Language::Serbian;
    return std::nullopt;
}

QString languageCode(Language language)
{
    switch (language) {
    case Language::English:
        return QStringLiteral("en");
    case Language::Serbian:
        return QStringLiteral("sr");
    case Language::Source:
        break;
    }
    // Source falls through to here, so any value the switch does not return for also gives
    // "source".
    return QStringLiteral("source");
}

Language languageForLocale(const QString& localeName)
{
    // The encoding after the dot is dropped: "sr_RS.UTF-8" becomes "sr_RS".
    const QString name = localeName.section(QLatin1Char('.'), 0, 0).trimmed();
    if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX"))
        return Language::Source;
    // Unlike languageFromCode, any other name means English: "de_DE" gives English.
    if (name.startsWith(QLatin1String("sr")))
        return Language::Serbian;
    return Language::English;
}

Language systemLanguage()
{
    // The first non-empty variable decides alone: LC_ALL=C gives the source language even when
    // LANG is sr_RS.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return languageForLocale(value);
    }
    return languageForLocale(QLocale::system().name());
}

std::optional<Language> storedLanguage(const std::string& programDirectory)
{
    const QString path = optionsPath(programDirectory);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const QSettings options(path, QSettings::IniFormat);
    // An absent key or an unknown code gives nullopt too.
    return languageFromCode(options.value(QString::fromLatin1(kLanguageKey)).toString());
}

bool storeLanguage(const std::string& programDirectory, std::optional<Language> language)
{
    QSettings options(optionsPath(programDirectory), QSettings::IniFormat);
    // Removing the key means the next start goes by the system's locale.
    if (language)
        options.setValue(QString::fromLatin1(kLanguageKey), languageCode(*language));
    else
        options.remove(QString::fromLatin1(kLanguageKey));
    // sync writes now, so the status reports how the write went.
    options.sync();
    return options.status() == QSettings::NoError;
}

void installLanguage(Language language)
{
    // Earlier translators are removed before anything is loaded, so a part that fails to load is
    // left untranslated rather than in the old language.
    if (gProgramTranslator) {
        QCoreApplication::removeTranslator(gProgramTranslator.get());
        gProgramTranslator.reset();
    }
    if (gQtTranslator) {
        QCoreApplication::removeTranslator(gQtTranslator.get());
        gQtTranslator.reset();
    }
    gInstalled = language;
    if (language == Language::Source) {
        // Source installs no translator and clears the hook, so texts stay as written.
        setUiTextHook(nullptr);
        return;
    }
    const QString code = languageCode(language);
    auto program = std::make_unique<QTranslator>();
    // Without a program translation Qt's own may still load below.
    if (loadProgramTranslation(*program, code)) {
        QCoreApplication::installTranslator(program.get());
        gProgramTranslator = std::move(program);
    }
    // Qt's own dialogs and buttons. Qt ships no Serbian in Latin letters; Croatian's words for
    // its buttons and dialogs are the ones a Serbian reader of Latin letters expects.
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto qt = std::make_unique<QTranslator>();
    // Serbian tries qtbase_sr, then qtbase_hr; English loads qtbase_en.
    const bool qtLoaded = language == Language::Serbian
                              ? (qt->load(QStringLiteral("qtbase_sr"), qtFolder) ||
                                 qt->load(QStringLiteral("qtbase_hr"), qtFolder))
                              : qt->load(QStringLiteral("qtbase_en"), qtFolder);
    if (qtLoaded) {
        QCoreApplication::installTranslator(qt.get());
        gQtTranslator = std::move(qt);
    }
    // The hook is set even when nothing loaded, in which case translate hands back the source
    // texts.
    setUiTextHook(&translatedText);
}

Language installedLanguage() { return gInstalled; }

} // namespace korvadel
