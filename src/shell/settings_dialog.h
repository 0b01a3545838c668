#pragma once
// "Podesavanja": every setting of the field table on its page, each control named after its
// field. OK checks every changed field and hands back the new settings; a field that cannot take
// its value keeps the dialog open with that field focused. Fields the user did not change keep
// their stored bytes exactly, even values the controls could not show.

#include <QDialog>

#include <cstdint>
#include <optional>
#include <vector>

#include "model/settings/settings_block.h"
#include "model/settings/settings_fields.h"
#include "platform/language.h"

class QComboBox;
class QLabel;
class QTabWidget;

namespace korvadel {

class UiServices;

class SettingsDialog final : public QDialog {
    Q_OBJECT
  public:
    SettingsDialog(UiServices& ui, const SettingsBlock& settings, QWidget* parent = nullptr);

    // The settings with the accepted changes (the given ones until OK succeeds).
    [[nodiscard]] const SettingsBlock& settings() const { return result_; }
    [[nodiscard]] QTabWidget* pages() const { return pages_; }
    [[nodiscard]] QLabel* problemLabel() const { return problem_; }
    // The language choice of the page "Izgled", kept apart from Setup.Dat (platform/language.h):
    // nullopt lets the system's locale decide. It takes effect at the next start.
    void setLanguage(std::optional<Language> language);
    [[nodiscard]] std::optional<Language> language() const;
    [[nodiscard]] QComboBox* languageBox() const { return language_; }

    void accept() override;

  private:
    struct Editor {
        const SettingField* field;
        QWidget* widget;
        QWidget* page;
    };

    QWidget* createEditor(const SettingField& field);
    // The value the control holds; nullopt when its text is no value at all (a colour).
    [[nodiscard]] std::optional<std::int64_t> editorNumber(const Editor& editor) const;
    // Applies one editor's change to `target`; false (after telling the user) when refused.
    bool applyEditor(const Editor& editor, SettingsBlock& target);
    void refuse(const Editor& editor);
    void chooseColour(const SettingField& field);

    UiServices& ui_;
    SettingsBlock original_;
    SettingsBlock result_;
    std::vector<Editor> editors_;
    QTabWidget* pages_ = nullptr;
    QLabel* problem_ = nullptr;
    QComboBox* language_ = nullptr;
};

} // namespace korvadel
