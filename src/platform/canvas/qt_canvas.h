#pragma once
// The printout canvas on a Qt paint device: a printer (the print dialog's, or a preview's) or a
// PDF writer. Only Qt Gui is needed, so the command-line tool can write PDFs too.

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "print/canvas.h"

class QPagedPaintDevice;

namespace korvadel {

// "Arial" where the machine has it, else its metric twin Liberation Sans, else the system's
// proportional face; for fixed pitch Liberation Mono, else the system's monospaced face.
[[nodiscard]] QString proportionalPrintFamily();
[[nodiscard]] QString fixedPitchPrintFamily();

class QtCanvas final : public print::Canvas {
  public:
    // What differs between devices: naming the job, noticing a cancel, dropping the job.
    struct Hooks {
        std::function<void(const QString&)> setTitle;
        std::function<bool()> aborted;
        std::function<void()> abortJob;
    };

    QtCanvas(QPagedPaintDevice& device, Hooks hooks);
    ~QtCanvas() override;

    [[nodiscard]] int pageWidth() const override;
    [[nodiscard]] int pageHeight() const override;
    [[nodiscard]] int resolutionX() const override;
    [[nodiscard]] int resolutionY() const override;

    bool beginDocument(std::string_view title) override;
    bool newPage() override;
    bool endDocument() override;
    void abortDocument() override;
    [[nodiscard]] bool aborted() override;

    [[nodiscard]] print::Extent textExtent(std::string_view text) override;
    void textOut(int x, int y, std::string_view text) override;
    void textRect(const print::Rect& clip, int x, int y, std::string_view text) override;
    void textOutTurned(int x, int y, std::string_view text) override;
    void fillRect(const print::Rect& rect) override;
    void line(int x1, int y1, int x2, int y2) override;
    void stretchImage(const print::Rect& rect, const std::string& path) override;

  private:
    struct FontEntry {
        QFont font;
        QFontMetrics metrics;
        // Fitting a font size measures the same texts at every size from 1 up; shaping them
        // again each time is most of a printout's work.
        std::unordered_map<std::string, int> widths;
    };
    FontEntry& currentFont();
    static int width(FontEntry& entry, std::string_view text, const QString& shaped);
    void drawText(int x, int y, const QString& text, const FontEntry& entry);

    QPagedPaintDevice& device_;
    Hooks hooks_;
    QPainter painter_;
    QString proportional_;
    QString fixed_;
    std::unordered_map<int, std::unique_ptr<FontEntry>> fonts_;
    QHash<QString, QImage> images_;
};

} // namespace korvadel
