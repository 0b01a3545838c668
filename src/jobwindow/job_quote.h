#pragma once
// "PONUDA": the quote of one job window's job, in the element grid's "STAMPANJE" menu and on
// the statistics page: a preview, the print dialog and a PDF file, all drawing the printout of
// src/print over the quote of src/layout. The boards come from the layout the window already
// computes on its worker thread (CuttingLayout); while that is still computing, the preview
// says so and printing waits for it.

#include <QObject>

#include <memory>
#include <optional>
#include <string>

#include "jobwindow/cutting_layout.h"
#include "layout/quote.h"
#include "print/printouts.h"

class QMenu;
class QPrinter;
class QPushButton;

namespace korvadel {

class JobWindow;
class JobWindowHost;

class JobQuote final : public QObject {
    Q_OBJECT
  public:
    static constexpr const char* kComputingText = QT_TRANSLATE_NOOP("Messages", "racunam krojnu listu...");

    // Puts "PONUDA" into `popupMenu`'s "STAMPANJE" submenu and a button under the statistics grid.
    JobQuote(JobWindow& window, JobWindowHost& host, CuttingLayout& layout, QMenu* popupMenu);
    ~JobQuote() override;
    JobQuote(const JobQuote&) = delete;
    JobQuote& operator=(const JobQuote&) = delete;

    // The quote of the job as it is now; nullopt while its layout is computed (asked for then).
    [[nodiscard]] std::optional<layout::Quote> current();
    // The printout of the current quote, or a page that says the layout is being computed.
    print::PrintOutcome drawOn(QPrinter& printer, const std::string& number);

    // The preview window (modal), with printing from it.
    void preview();
    // The print dialog, then the printout; waits for the layout first.
    void print();
    // Asks for a file name, then writes the printout there as a PDF; waits for the layout first.
    void writePdf();

    [[nodiscard]] QMenu* menu() const { return menu_; }
    [[nodiscard]] QPushButton* statisticsButton() const { return button_; }

  private:
    // The layout, waiting for it under a "racunam krojnu listu..." box when it is computed;
    // false when the wait was cancelled.
    bool waitForLayout();
    // A quote that would be wrong (a damaged price or setting) is not made: the operator is told
    // why, each reason on its line. True when so.
    bool refusedAsDamaged();
    void preparePrinter(QPrinter& printer) const;
    // The quote of a computed layout, numbered `number`, with today's date and header texts.
    print::PrintOutcome drawQuote(print::Canvas& canvas, const CuttingLayout::Result& result,
                                  const std::string& number) const;
    // The number of a quote that leaves the office now (printed, or a PDF): counted with the job,
    // which is then unsaved. A job without a code, or with one another job file had first, gets
    // one, as for labels. A count is not an undo step: a number on paper is never given again.
    std::string makeQuoteNumber();

    JobWindow& window_;
    JobWindowHost& host_;
    CuttingLayout& layout_;
    QMenu* menu_ = nullptr;
    QPushButton* button_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace korvadel
