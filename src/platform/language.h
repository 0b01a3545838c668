#pragma once
// The language of the windows and printouts: the source texts as written, English, or Serbian
// with its own letters. Chosen by --lang, else by the choice kept in the program folder's
// korvadel-input.ini (Podesavanja), else by the system's locale. It is installed once at start:
// windows build their texts when they open, so a new choice takes effect at the next start.

#include <QString>

#include <optional>
#include <string>

class QCoreApplication;

namespace korvadel {

enum class Language { Source, English, Serbian };

// "source", "en", "sr" (also "sr_RS", "en_GB", "C"); nullopt for anything else.
[[nodiscard]] std::optional<Language> languageFromCode(const QString& code);
[[nodiscard]] QString languageCode(Language language);

// The language a locale name calls for: Serbian for sr*, the source for C and POSIX, else English.
[[nodiscard]] Language languageForLocale(const QString& localeName);
// From the environment (LC_ALL, LC_MESSAGES, LANG, in that order) and else Qt's system locale.
[[nodiscard]] Language systemLanguage();

// The choice kept in `programDirectory`; nullopt when none was made (or the file is unreadable).
[[nodiscard]] std::optional<Language> storedLanguage(const std::string& programDirectory);
// Keeps the choice; nullopt forgets it (the system decides). False when it could not be written.
bool storeLanguage(const std::string& programDirectory, std::optional<Language> language);

// Loads the program's and Qt's translations for `language` (replacing those of an earlier call)
// and points the Qt-free layers' texts at them. The source language loads nothing.
void installLanguage(Language language);
[[nodiscard]] Language installedLanguage();

} // namespace korvadel
