#pragma once
// "Krojna lista": the job's cutting layout, one board a page as it prints (A4 landscape),
// zoomable, with printing through the print dialog. The drawing is the printout's own. "Izvoz
// DXF..." writes the boards as drawings for CNC routers into a folder (print/board_dxf).

#include <QWidget>

#include <functional>
#include <memory>

#include "jobwindow/cutting_layout.h"

class QKeyEvent;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QToolBar;

namespace korvadel {

class UiServices;

class CuttingLayoutWindow final : public QWidget {
    Q_OBJECT
  public:
    CuttingLayoutWindow(JobWindow& window, UiServices& ui);
    ~CuttingLayoutWindow() override;

    void showComputing();
    // The printer's page (A4 landscape, the printouts' margin and resolution, as `korvadel-tab
    // layout --pdf` draws) and its document named after the job, which the print dialog proposes
    // as the PDF's name.
    void preparePrinter(QPrinter& printer) const;
    void showLayout(std::shared_ptr<const CuttingLayout::Result> result);

    [[nodiscard]] QPrintPreviewWidget* preview() const { return preview_; }
    [[nodiscard]] const CuttingLayout::Result* shown() const { return result_.get(); }
    // Draws the shown layout on a printer (the dialog's or the preview's).
    void drawOn(QPrinter& printer);
    // The print dialog, then the printout.
    void print();
    // The folder dialog, then one DXF file per board (boards cut alike once) with a progress
    // window whose "Prekini" stops after the file being written; only whole files stay.
    void exportDxf();
    // A command of the tool bar, after the printing ones.
    void addTool(const char* name, const QString& text, const std::function<void()>& command);

  protected:
    // Escape closes the view, as it closes every window but the main one.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    JobWindow& jobWindow_;
    UiServices& ui_;
    std::unique_ptr<QPrinter> printer_;
    QPrintPreviewWidget* preview_ = nullptr;
    QLabel* status_ = nullptr;
    QToolBar* tools_ = nullptr;
    std::shared_ptr<const CuttingLayout::Result> result_;
};

} // namespace korvadel
