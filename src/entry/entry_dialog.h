#pragma once
// "Unos podataka": the keyboard-driven, non-modal form in which elements are typed into the
// active job window, or one element is corrected. Its first page (EntryElementPage) holds the
// element's fields and, in its right half, the job's band list (EntryBandList); its second page
// (EntryInfoPage) the twenty additional-information fields. The dialog itself follows the job
// window it works on, keeps its place on the screen, stays above the main window, switches the
// pages (Ctrl+Tab) and takes the job's undo keys from every control; it sees every control's
// events first and hands them to the page they belong to. The rules live in the model
// (entry_rules.h, entry_commands.h, band_list_commands.h).

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "widgets/stay_on_top.h"

class QTabWidget;

namespace korvadel {

class EdgeBandPicker;
class EntryElementPage;
class EntryInfoPage;
class JobEditor;
class JobSettings;
class JobWindowHost;

class EntryDialog final : public QWidget {
    Q_OBJECT
  public:
    // `activeJobWindow` answers which job window is active when an action runs; `texture` is the
    // main window's texture picture (may be null). The parent is the main window.
    EntryDialog(JobWindowHost& host, std::function<JobEditor*()> activeJobWindow, const QImage* texture,
                QWidget* parent);
    ~EntryDialog() override;

    // A job window became active: fresh copies of its bands, its information list, the caption,
    // correction mode ends and the fields are cleared.
    void attachJobWindow(JobEditor* window);
    // A job window is closing.
    void jobWindowClosed(const QWidget* window);
    // The attached job window, while it lives.
    [[nodiscard]] JobEditor* attached() const { return jobWidget_ ? job_ : nullptr; }
    // The attached job's settings (its current material's grain and usable board size); without
    // one, the program's with no current material.
    [[nodiscard]] JobSettings jobSettings() const;

    // Correction of the element at `index` (0-based) of the attached job window (the active one
    // when none is attached); the form closes after it when `closeAfterCorrection`.
    void beginCorrection(std::size_t index, bool closeAfterCorrection);
    [[nodiscard]] bool correcting() const { return correctionIndex().has_value(); }
    [[nodiscard]] std::optional<std::size_t> correctionIndex() const;

    // The length unit of the settings changed: the sizes are typed in the new one.
    void lengthUnitChanged();

    // The band list's: a band of the catalogue added by its code, and the open picker.
    void addBandByCode(const std::string& code);
    [[nodiscard]] EdgeBandPicker* bandPicker() const;

    [[nodiscard]] QTabWidget* pages() const { return pages_; }
    [[nodiscard]] EntryElementPage* elementPage() const { return elementPage_; }
    [[nodiscard]] EntryInfoPage* infoPage() const { return infoPage_; }

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void windowActivated();
    void switchPage();
    // After an undo or redo in the attached job window.
    void jobRestored(std::uint32_t parts);
    // Escape: ends a correction, otherwise closes the form.
    void escape();
    void restorePlacement();
    void savePlacement();

    JobWindowHost& host_;
    std::function<JobEditor*()> activeJobWindow_;
    QPointer<QWidget> jobWidget_;
    JobEditor* job_ = nullptr;
    QMetaObject::Connection restoredConnection_;
    QMetaObject::Connection captionConnection_;
    StayOnTopYield stayOnTop_;

    QTabWidget* pages_ = nullptr;
    EntryElementPage* elementPage_ = nullptr;
    EntryInfoPage* infoPage_ = nullptr;
};

} // namespace korvadel
