#pragma once
// The preview of a spreadsheet import: the first rows as a table with a column mapping above them,
// the unit, the header switch, delimiter and encoding (all guessed, all changeable), and the rows
// that cannot be read with their line numbers. Nothing is imported until "Uvezi" is pressed.

#include <QDialog>

#include <map>
#include <string>
#include <vector>

#include "model/csv/csv_import.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace korvadel {

class CsvImportDialog final : public QDialog {
    Q_OBJECT
  public:
    // `bytes` as read (a file's, or the clipboard's text as UTF-8); `remembered` the mappings kept
    // per header; rows without a material code take `defaultMaterialCode` (stored bytes); the
    // sizes are first read in `startUnit`, the unit the program works in.
    CsvImportDialog(std::string bytes, std::map<std::string, RememberedCsvMapping> remembered,
                    std::string defaultMaterialCode, CsvUnit startUnit = CsvUnit::Millimetres,
                    QWidget* parent = nullptr);

    // The rows as they would be imported with the choices shown.
    [[nodiscard]] const CsvImport& result() const { return result_; }
    [[nodiscard]] const CsvImportOptions& options() const { return options_; }
    // The header row's texts (empty without a header row), the key of the remembered mapping.
    [[nodiscard]] std::vector<std::string> header() const;

    [[nodiscard]] QTableWidget* preview() const { return preview_; }
    [[nodiscard]] QPlainTextEdit* problems() const { return problems_; }
    [[nodiscard]] QPushButton* importButton() const { return importButton_; }
    [[nodiscard]] QComboBox* columnBox(int column) const;

    static constexpr int kPreviewRows = 20;

  private:
    void decode();        // delimiter or encoding changed: read the records again
    void guessMapping();  // from the header (or the positions), then the remembered one
    void keepHandChoices(const std::vector<CsvTarget>& before);
    void fillPreview();
    void rebuild();

    std::string bytes_;
    std::map<std::string, RememberedCsvMapping> remembered_;
    std::string defaultMaterial_;
    CsvImportOptions options_;
    CsvTable table_;
    CsvImport result_;
    bool filling_ = false;
    // What the operator chose by hand outlives every new guess (header switch, separator,
    // encoding): the columns mapped by hand and the unit.
    std::vector<bool> mappedByHand_;
    bool unitByHand_ = false;

    QComboBox* delimiter_ = nullptr;
    QComboBox* encoding_ = nullptr;
    QComboBox* unit_ = nullptr;
    QCheckBox* headerRow_ = nullptr;
    QTableWidget* preview_ = nullptr;
    QLabel* summary_ = nullptr;
    QPlainTextEdit* problems_ = nullptr;
    QPushButton* importButton_ = nullptr;
};

} // namespace korvadel
