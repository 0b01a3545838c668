#include "platform/canvas/pdf_printout.h"

#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "platform/canvas/qt_canvas.h"
#include "util/atomic_file.h"

namespace korvadel {

namespace {

// The PDF goes to the temporary file as it is made, so a printout of many pages never holds the
// whole document in memory; the file replaces the target only once the printout is complete.
class AtomicFileDevice : public QIODevice {
  public:
    explicit AtomicFileDevice(AtomicFileWriter& file) : file_(file) {}
    [[nodiscard]] bool isSequential() const override { return true; }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        return file_.write(data, static_cast<std::size_t>(size)) ? size : -1;
    }

  private:
    AtomicFileWriter& file_;
};

} // namespace

PdfResult printToPdf(const std::string& path, const std::function<print::PrintOutcome(print::Canvas&)>& printout,
                     PdfPageSize page, const std::function<bool()>& cancelled)
{
    PdfResult result;
    AtomicFileWriter file(path);
    if (const ResultCode opened = file.open(); opened != rc::Ok) {
        // The printout is not drawn for a file that cannot be made; say so as a write would.
        result.outcome = print::PrintOutcome::Printed;
        result.writeCode = opened;
        return result;
    }
    AtomicFileDevice device(file);
    device.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&device);
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(QPageLayout(
            QPageSize(QSizeF(page.widthMm, page.heightMm), QPageSize::Millimeter), QPageLayout::Portrait,
            QMarginsF(page.marginMm, page.marginMm, page.marginMm, page.marginMm), QPageLayout::Millimeter));
        writer.setCreator(QStringLiteral("Korvadel Pro Input"));
        QtCanvas canvas(writer, {[&writer](const QString& title) { writer.setTitle(title); }, cancelled, {}});
        result.outcome = printout(canvas);
    }
    device.close();
    if (result.outcome != print::PrintOutcome::Printed) {
        file.abandon();
        return result;
    }
    result.writeCode = file.status() != rc::Ok ? file.status() : file.commit();
    return result;
}

} // namespace korvadel
